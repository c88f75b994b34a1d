// The plot-file command: after plkfin, hands the finished plot file to the driver program of its
// device (plkdrv, plkhpj or plkdot), or only deletes it. The program is started directly with
// each argument passed on its own, never through a command interpreter, and waited for.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/plot_file_command.hpp"

extern char** environ;

namespace plk {

namespace {

// The driver reads an argument as one of its options when its first letters (upper-cased) are
// an option's key; a relative file name that looks like one is given as ./name instead.
bool looks_like_option(const std::string& name) {
  static const char* const kKeys[] = {"W=",  "WS=", "S=",  "SP=", "N=",  "V=",  "-",   "DEL", "KEE",
                                      "REV", "ROT", "NOR", "FUL", "F=",  "P=",  "SMAL", "RAIN", "SPEC",
                                      "GREY", "RRAI", "RSPE", "RGRE"};
  char k[5];
  qqkey4(name.c_str(), k);
  for (const char* key : kKeys)
    if (std::strncmp(k, key, std::strlen(key)) == 0) return true;
  return name.size() == 3 && std::strcmp(k, "VGA ") == 0;
}

// The program that shows the device's files; nullptr when none does.
const char* driver_of(Viewer v) {
  switch (v) {
    case Viewer::kDriver:  // metafiles, plotters and the PostScript family
      return "plkdrv";
    case Viewer::kImageDriver:
      return "plkhpj";
    case Viewer::kAppletDriver:  // the Java applet source
      return "plkdot";
    case Viewer::kNone:
      break;
  }
  return nullptr;
}

// Starts the program found on the search path with the arguments and waits for its end; false
// when it cannot be started.
bool run_and_wait(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);  // what was printed so far comes before the program's own output
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace

void symfil(G_PLAKOR* g, const char* cdev, const char* cstat) {
  if (!device_can(g, Ability::kPlotFile)) {  // a screen: no file
    warnin(g, 20);
    return;
  }
  if (g->isymfl == 0) {
    warnin(g, 21);
    return;
  }
  if (g->isymfl == -1) {
    warnin(g, 22);
    return;
  }
  char dev[5], stat[5];
  qqkey4(cdev ? cdev : "", dev);
  qqkey4(cstat ? cstat : "", stat);
  if (std::strcmp(stat, "NODE") == 0) std::strcpy(stat, "KEEP");
  if (std::strcmp(stat, "DELE") != 0 && std::strcmp(stat, "KEEP") != 0) {
    warnc1(g, 2, cstat ? cstat : "");
    std::strcpy(stat, "KEEP");
  }
  const bool del = std::strcmp(stat, "DELE") == 0;
  if (std::strcmp(dev, "NONE") == 0) {
    if (del) {
      std::remove(g->cfil);
      g->isymfl = -1;
    }
    return;
  }
  const Viewer viewer = device_row(g->ndev).viewer;
  const char* program = driver_of(viewer);
  if (!program) {  // SVG and IPE files have no driver
    warnin(g, 20);
    return;
  }
  // The device keyword as the driver's command line gave it: without the padding blanks.
  std::string key(dev);
  while (!key.empty() && key.back() == ' ') key.pop_back();

  std::string file(g->cfil);
  if (!file.empty() && file[0] != '/' && looks_like_option(file)) file = "./" + file;
  std::vector<std::string> args = {program, file, key, stat};
  static const char* const kTables[] = {"smal", "rain", "spec", "grey", "rrai", "rspe", "rgre", "vga"};
  if (g->nclrtb >= 0 && g->nclrtb < 8) args.push_back(kTables[g->nclrtb]);
  if (g->inoers == 2) args.push_back("REVERS");
  if (viewer == Viewer::kDriver) {
    args.push_back("-Q");
    if (g->ix11md == 0) args.push_back("-BS");
    if (g->ix11md == 1) args.push_back("-NB");
  }
  if (g->ivltfl == 1) args.push_back(std::string("V=") + g->cvltfl);

  if (!run_and_wait(args)) {
    warnc1(g, 36, program);  // the file stays where it is, not handed over
    return;
  }
  if (del) g->isymfl = -1;  // the program deletes the file
}

}  // namespace plk
