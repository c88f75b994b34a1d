// Plot files under hostile conditions: many processes and threads writing one PDF name, threads
// that end inside a plot or without delglb, and file names that are devices or FIFOs.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"

namespace {

constexpr int kWriters = 16;  // processes or threads
constexpr int kPlots = 10;    // plots of each

// One small PDF plot to the name `name` (versioned when it exists, the default file mode).
void pdf_plot(const char* name, int seed) {
  metafl("PDF");
  setfil(name);
  plkini();
  for (int k = 0; k < 40; ++k) line(100 + 7 * seed + k, 100, 2800 - k, 2000 - 3 * seed);
  plkfin();
}

// The names in the folder that start with `stem`.
std::vector<std::string> files_starting(const std::string& stem) {
  std::vector<std::string> out;
  if (DIR* d = opendir(".")) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name).rfind(stem, 0) == 0) out.push_back(e->d_name);
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class HostileFiles : public plk::test::PlotTest {
 protected:
  // How many of the files starting with `stem` qpdf finds sound; the others are reported.
  int sound_pdfs(const std::string& stem) {
    int good = 0;
    for (const std::string& f : files_starting(stem)) {
      const Run r = run("qpdf --check '" + f + "'");
      if (r.status == 0 && r.output.find("No syntax or stream encoding errors found") != std::string::npos)
        ++good;
      else
        ADD_FAILURE() << f << ": " << r.output;
    }
    return good;
  }
};

TEST_F(HostileFiles, SixteenProcessesWritingOnePdfName) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> kids;
  {
    plk::test::CaptureStdout quiet;
    for (int i = 0; i < kWriters; ++i) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(go[1]);
        char c;
        if (read(go[0], &c, 1) != 0) _exit(3);  // all start when the pipe closes
        for (int k = 0; k < kPlots; ++k) pdf_plot("same.pdf", i);
        _exit(0);
      }
      kids.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t pid : kids) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  EXPECT_EQ(files_starting("same").size(), static_cast<std::size_t>(kWriters * kPlots));
  EXPECT_EQ(sound_pdfs("same"), kWriters * kPlots);
}

// The same with threads of one process under the thread layer (a Thread suite: also under TSan).
class ThreadHostileFiles : public HostileFiles {
 protected:
  void TearDown() override {
    int io = 0;
    if (plk::qqsglb(4, &io), io == 0) thrfin();
    HostileFiles::TearDown();
  }
};

TEST_F(ThreadHostileFiles, SixteenThreadsWritingOnePdfName) {
  thrini(kWriters);
  {
    plk::test::CaptureStdout quiet;
    std::barrier start(kWriters);
    std::vector<std::thread> threads;
    for (int i = 0; i < kWriters; ++i)
      threads.emplace_back([&start, i] {
        start.arrive_and_wait();
        for (int k = 0; k < kPlots; ++k) pdf_plot("same.pdf", i);
        delglb();
      });
    for (auto& t : threads) t.join();
  }
  EXPECT_EQ(files_starting("same").size(), static_cast<std::size_t>(kWriters * kPlots));
  EXPECT_EQ(sound_pdfs("same"), kWriters * kPlots);
}

// A thread that ends without delglb gives its slot back: its plot is completed, and the next
// thread (which may get the same thread id) starts from the defaults instead of its settings.
TEST_F(ThreadHostileFiles, AThreadThatEndsLeavesNothingToTheNext) {
  thrini(2);
  {
    plk::test::CaptureStdout quiet;
    std::thread([] {
      filmod("DELETE");
      pdf_plot("first.pdf", 1);
      metafl("PDF");
      setfil("first.pdf");
      plkini();  // ends inside the plot
      line(100, 100, 2000, 1500);
    }).join();
  }
  EXPECT_EQ(sound_pdfs("first.pdf"), 1);
  struct Seen {
    int ndev, nfil, iflmod, nlev;
  } seen{-1, -1, -1, -1};
  std::thread([&seen] {
    G_PLAKOR* g = plk::jqqlev(0, 3, "next");
    seen = {g->ndev, g->nfil, g->iflmod, g->nlev};
  }).join();
  EXPECT_EQ(seen.ndev, 0);  // first-time defaults: no device, no name, COUNT mode, level 0
  EXPECT_EQ(seen.nfil, 0);
  EXPECT_EQ(seen.iflmod, 0);
  EXPECT_EQ(seen.nlev, 0);
  for (int slot = 0; slot < 2; ++slot) {
    int io = slot;
    EXPECT_EQ(plk::qqsglb(4, &io), nullptr) << "slot " << slot;
  }
}

// A name that is a device or a FIFO is written as it is in every file mode: never deleted,
// never replaced by a versioned name.
TEST_F(HostileFiles, DevicesAndFifosAreWrittenAsTheyAre) {
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(mknod("nulldev", S_IFCHR | 0600, makedev(1, 3)), 0);  // a second /dev/null
  }
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(symlink("pipe", "own-link"), 0);  // a link of the caller's own counts as the FIFO
  struct Node {
    const char* name;
    mode_t type;  // as lstat sees the name
    bool fifo;
  };
  std::vector<Node> nodes = {{"pipe", S_IFIFO, true}, {"own-link", S_IFLNK, true}};
  if (root) nodes.push_back({"nulldev", S_IFCHR, false});
  for (const char* mode : {"COUNT", "DELETE", "BREAK", "VERSION"})
    for (const Node& n : nodes) {
      // A reader on the FIFO takes what the plot writes; its end is open before the plot starts
      // (without blocking), and it reads until the plot has written and closed the file.
      std::string got;
      std::atomic<bool> ready{false};
      std::thread reader;
      if (n.fifo)
        reader = std::thread([&got, &ready, &n] {
          const int fd = open(n.name, O_RDONLY | O_NONBLOCK);
          ready = true;
          char buf[4096];
          for (int idle = 0; fd >= 0 && idle < 5000;) {
            const ssize_t k = read(fd, buf, sizeof buf);
            if (k > 0) {
              got.append(buf, static_cast<std::size_t>(k));
            } else if (k == 0 && !got.empty()) {
              break;  // the writer has closed
            } else {
              ++idle;
              usleep(1000);
            }
          }
          if (fd >= 0) close(fd);
        });
      while (n.fifo && !ready) usleep(1000);
      plk::test::CaptureStdout out;
      filmod(mode);
      metafl("POST");
      setfil(n.name);
      plkini();
      line(100, 100, 2000, 1500);
      plkfin();
      if (reader.joinable()) reader.join();
      const std::string text = out.text();
      EXPECT_EQ(text.find("<<<< Warning"), std::string::npos) << mode << " " << n.name << ": " << text;
      EXPECT_NE(text.find("Metafile: " + std::string(n.name) + " "), std::string::npos) << mode << ": " << text;
      struct stat st;
      ASSERT_EQ(lstat(n.name, &st), 0) << mode << ": " << n.name << " was removed";
      EXPECT_EQ(st.st_mode & S_IFMT, n.type) << mode << " " << n.name;
      EXPECT_EQ(files_starting(std::string(n.name) + "_").size(), 0u) << mode << ": versioned";
      EXPECT_EQ(files_starting(std::string(n.name) + "-").size(), 0u) << mode << ": versioned";
      if (n.fifo) {
        EXPECT_EQ(got.rfind("%!PS-Adobe-2.0\n", 0), 0u) << mode;
        EXPECT_NE(got.find("%%EOF"), std::string::npos) << mode;
      }
    }
  // Without a reader the FIFO is a file error, and still there afterwards.
  plk::test::CaptureStdout out;
  metafl("POST");
  setfil("pipe");
  plkini();
  EXPECT_NE(out.text().find("Warning 36: File error in plkini!"), std::string::npos);
  struct stat st;
  EXPECT_EQ(lstat("pipe", &st), 0);
}

}  // namespace
