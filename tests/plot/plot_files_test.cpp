// Plot-file names: the existing-file rule and the exclusive creation of the chosen name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/private_folder.hpp"
#include "plot/plot_files.hpp"
#include "support/capture.hpp"

namespace {

// What is at a name before the rule runs.
enum Kind { FILE_, DIR_, DANGLING_LINK, NO_ACCESS };

struct Existing {
  // Entries are made in list order, so a folder must come before the files in it, as with a.b and
  // a.b/out.
  std::string name;
  Kind kind = FILE_;
};

struct NameCase {
  const char* what;
  const char* mode;    // filmod
  const char* sep;     // filopt SEPA
  const char* numb;    // filopt NUMB
  const char* digits;  // filopt DIGI
  std::string name;
  std::vector<Existing> existing;
  // 0, or one of 168 to 170, which also picks the expected text in kTexts.
  int rc;
  std::string result;  // the name afterwards
};

// The default versions of plakor.psc: plakor_1 ... plakor_9, plako_10 ...
std::vector<Existing> versions(int from, int to) {
  std::vector<Existing> out;
  for (int i = from; i <= to; ++i) {
    const std::string n = std::to_string(i);
    // The base gives up letters so that base and number have 7 characters at most: 9 keeps
    // "plakor" (6 + 1), 10 leaves "plako" (5 + 2) and 100 leaves "plak" (4 + 3).
    out.push_back({std::string("plakor").substr(0, 7 - n.size()) + "_" + n + ".psc"});
  }
  return out;
}

std::vector<Existing> with(std::vector<Existing> a, const std::vector<Existing>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PlotFiles : public plk::test::PrivateFolder {
 protected:
  // The ASSERT macros in here leave only this method; the calling test carries on, with the
  // failure recorded.
  void make(const Existing& e) {
    switch (e.kind) {
      case FILE_:
        write_file(e.name, "old " + e.name);
        break;
      case DIR_:
        ASSERT_EQ(mkdir(e.name.c_str(), 0755), 0);
        break;
      case DANGLING_LINK:
        // The target does not exist, so a check that follows links sees a free name, and a plain
        // creating open would write nowhere.psc through the link.
        ASSERT_EQ(symlink("nowhere.psc", e.name.c_str()), 0);
        break;
      case NO_ACCESS:
        write_file(e.name, "old " + e.name);
        // With mode 0 an ordinary user cannot open the file for reading, so a test for existence
        // by opening it would wrongly call the name free.
        ASSERT_EQ(chmod(e.name.c_str(), 0), 0);
        break;
    }
  }
  // Sets all four options for each case, defaults included, so that no case relies on the one
  // before it.
  G_PLAKOR* options(const NameCase& c) {
    filmod(c.mode);
    filopt(c.sep, "SEPA");
    filopt(c.numb, "NUMB");
    filopt(c.digits, "DIGI");
    return plk::qqgglb();
  }
};

TEST_F(PlotFiles, ExistingFileRule) {
  // With ".psc" the name has 255 characters. VERS would add "_1" and reach 257, too many for a
  // 257-byte field with its terminator, hence 170; COUN cuts the base to six letters first and
  // fits.
  const std::string a251(251, 'a');
  // COUN keeps base, separator and number within 8 characters: "longfi_1" is 6 + 1 + 1, "plak_001"
  // is 4 + 1 + 3, and "pl000001" without a separator is 2 + 6. VERS leaves the base whole. DIGI
  // limits the number, so 2 digits end at 99.
  const NameCase cases[] = {
      {"free name", "COUN", "UNDE", "SHOR", "4", "plakor.psc", {}, 0, "plakor.psc"},
      {"first version", "COUN", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc"}}, 0, "plakor_1.psc"},
      {"next free version", "COUN", "UNDE", "SHOR", "4", "plakor.psc", with({{"plakor.psc"}}, versions(1, 3)), 0,
       "plakor_4.psc"},
      {"two digits cut the name", "COUN", "UNDE", "SHOR", "4", "plakor.psc",
       with({{"plakor.psc"}}, versions(1, 9)), 0, "plako_10.psc"},
      {"three digits", "COUN", "UNDE", "SHOR", "4", "plakor.psc", with({{"plakor.psc"}}, versions(1, 99)), 0,
       "plak_100.psc"},
      {"long numbers, count", "COUN", "UNDE", "LONG", "3", "plakor.psc", {{"plakor.psc"}}, 0, "plak_001.psc"},
      {"long numbers, version", "VERS", "UNDE", "LONG", "3", "plakor.psc", {{"plakor.psc"}}, 0,
       "plakor_001.psc"},
      {"hyphen", "COUN", "HYPH", "SHOR", "4", "plakor.psc", {{"plakor.psc"}}, 0, "plakor-1.psc"},
      {"no separator", "COUN", "NONE", "SHOR", "4", "plakor.psc", {{"plakor.psc"}}, 0, "plakor1.psc"},
      {"no separator, six digits", "COUN", "NONE", "LONG", "6", "plakor.psc", {{"plakor.psc"}}, 0,
       "pl000001.psc"},
      {"name without extension", "COUN", "UNDE", "SHOR", "4", "out", {{"out"}, {"out_1"}}, 0, "out_2"},
      {"dot in the folder only", "COUN", "UNDE", "SHOR", "4", "a.b/out", {{"a.b", DIR_}, {"a.b/out"}}, 0,
       "a.b/out_1"},
      {"count cuts long names", "COUN", "UNDE", "SHOR", "4", "longfilename.svg", {{"longfilename.svg"}}, 0,
       "longfi_1.svg"},
      {"version keeps long names", "VERS", "UNDE", "SHOR", "4", "longfilename.svg", {{"longfilename.svg"}}, 0,
       "longfilename_1.svg"},
      {"last dot starts the extension", "COUN", "UNDE", "SHOR", "4", "archive.tar.gz", {{"archive.tar.gz"}}, 0,
       "archiv_1.gz"},
      {"two digits: 99 versions, then 170", "COUN", "UNDE", "SHOR", "2", "plakor.psc",
       with({{"plakor.psc"}}, versions(1, 99)), 170, "plakor.psc"},
      {"delete", "DELE", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc"}}, 0, "plakor.psc"},
      {"delete refuses a folder", "DELE", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc", DIR_}}, 168,
       "plakor.psc"},
      {"break", "BREA", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc"}}, 169, "plakor.psc"},
      {"break on a free name", "BREA", "UNDE", "SHOR", "4", "plakor.psc", {}, 0, "plakor.psc"},
      {"unreadable file is taken", "COUN", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc", NO_ACCESS}}, 0,
       "plakor_1.psc"},
      {"dangling link is taken", "COUN", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc", DANGLING_LINK}},
       0, "plakor_1.psc"},
      {"folder is taken", "VERS", "UNDE", "SHOR", "4", "plakor.psc", {{"plakor.psc", DIR_}}, 0, "plakor_1.psc"},
      {"version would overflow the field", "VERS", "UNDE", "SHOR", "4", a251 + ".psc", {{a251 + ".psc"}}, 170,
       a251 + ".psc"},
      {"count stays short", "COUN", "UNDE", "SHOR", "4", a251 + ".psc", {{a251 + ".psc"}}, 0, "aaaaaa_1.psc"},
  };
  static const char* const kTexts[] = {"Plotfile cannot be deleted", "Plotfile does exist",
                                       "Too many file versions"};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Existing& e : c.existing) make(e);
    G_PLAKOR* g = options(c);
    ASSERT_NE(g, nullptr);
    // gfilnn changes the name in place, so the buffer has the full field size and not just room
    // for the name given.
    char path[257];
    std::strcpy(path, c.name.c_str());
    EXPECT_EQ(plk::gfilnn(g, path), c.rc);
    EXPECT_EQ(std::string(path), c.result);
    if (c.rc != 0) {
      EXPECT_STREQ(g->cerr, kTexts[c.rc - 168]);
    }
    // Only a successful DELE may remove anything; the refused one (a folder, 168) must leave its
    // entry like the other modes.
    const bool deleted = std::strcmp(c.mode, "DELE") == 0 && c.rc == 0;
    if (deleted) {
      EXPECT_FALSE(exists(c.name));
    } else {
      for (const Existing& e : c.existing) EXPECT_TRUE(exists(e.name)) << e.name;  // nothing touched
    }
    EXPECT_FALSE(exists("nowhere.psc"));
    // The next case makes entries with the same names, and mkdir and symlink fail on a name that
    // exists. Access rights come back first so that rm can enter the folders.
    std::system("chmod -R u+rwx . && rm -rf ./* 2>/dev/null");
    // Comes last, since g and its cerr text are still read above.
    plk::test::FreshProcessRecord::drop();
  }
}

TEST_F(PlotFiles, OpenNeverOverwrites) {
  G_PLAKOR* g = plk::jqqlev(0, 0, "plkini");
  // Two names that are taken but that a careless check could miss, so the first free one is
  // plakor_2.psc.
  make({"plakor.psc", NO_ACCESS});
  make({"plakor_1.psc", DANGLING_LINK});
  char path[257] = "plakor.psc";
  std::FILE* f = nullptr;
  ASSERT_EQ(plk::open_plot_file(g, path, &f), 0);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(path, "plakor_2.psc");
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(read_file("plakor_2.psc"), "new");
  // The file was made with mode 0 and has to be readable again before its content can be compared.
  chmod("plakor.psc", 0644);
  EXPECT_EQ(read_file("plakor.psc"), "old plakor.psc");
  EXPECT_FALSE(exists("nowhere.psc"));  // the link was not followed

  char missing[257] = "no/such/folder/plakor.psc";
  // f still holds the stream closed above, so the null check shows that a failure clears it. A
  // missing folder gives 36 and is not created.
  EXPECT_EQ(plk::open_plot_file(g, missing, &f), 36);
  EXPECT_EQ(f, nullptr);

  filmod("BREAK");
  char taken[257] = "plakor.psc";
  EXPECT_EQ(plk::open_plot_file(g, taken, &f), 169);
  EXPECT_EQ(f, nullptr);
}

// Several processes asking for one name at the same moment each get a name of their own.
TEST_F(PlotFiles, ProcessesRacingForOneName) {
  constexpr int kChildren = 8;
  // Made before the fork, so each child starts with its own copy of the same record.
  G_PLAKOR* g = plk::jqqlev(0, 0, "plkini");
  ASSERT_NE(g, nullptr);
  // Used only as a starting gate: nothing is written to it, and the children wait until its last
  // write end is closed.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> kids;
  for (int i = 0; i < kChildren; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A child that kept its own copy of the write end would hold the pipe open, and its read
      // would never return.
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) != 0) _exit(3);  // wait for the start (the pipe closes)
      char path[257] = "plakor.psc";
      std::FILE* f = nullptr;
      if (plk::open_plot_file(g, path, &f) != 0 || !f) _exit(1);
      // The process id as content shows later who made the file.
      std::fprintf(f, "%d", static_cast<int>(getpid()));
      // _exit does not flush open streams, so the fclose has to come first; it also reports a
      // failed write, as 2.
      _exit(std::fclose(f) == 0 ? 0 : 2);
    }
    kids.push_back(pid);
  }
  close(go[0]);
  close(go[1]);  // all children start together
  // Each child has closed its file before it exits, so the files are complete once all of them
  // have been waited for.
  for (pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> owners;
  std::vector<std::string> names = {"plakor.psc"};
  // Eight processes must end up with plakor.psc and versions 1 to 7, with no gap between them.
  for (const Existing& e : versions(1, kChildren - 1)) names.push_back(e.name);
  for (const std::string& n : names) {
    const std::string text = read_file(n);
    EXPECT_FALSE(text.empty()) << n;
    owners.insert(text);
  }
  // If two processes had shared a file, one id would be missing and the set would hold fewer than
  // 8.
  EXPECT_EQ(owners.size(), static_cast<std::size_t>(kChildren));  // one file per process
  for (pid_t pid : kids) EXPECT_EQ(owners.count(std::to_string(pid)), 1u);
  // plakor_8.psc would mean that some process passed over a free name or took two.
  EXPECT_FALSE(exists(versions(kChildren, kChildren)[0].name));
}

}  // namespace
