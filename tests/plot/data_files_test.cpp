// The data folder rule, the data files found in it, the login name and the map-file reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/private_folder.hpp"
#include "plot/plot_files.hpp"
#include "support/capture.hpp"

namespace {

// Sets or removes environment variables for a scope and restores them afterwards.
class Env {
 public:
  // The old value is copied into saved_ before the change, because the text getenv points to may
  // be gone after setenv. A nullopt removes the variable, while an empty string leaves it set but
  // empty, and FolderRule needs both.
  void set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Runs backwards so that the oldest saved value is written last. With PLAKOR set three times in
  // one scope, as in FolderThatDoesNotFitIsRefused, the second and first test values come back in
  // passing and the caller's own value ends up in place.
  ~Env() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  // One entry per call of set, even for a repeated name; nullopt records that the variable did not
  // exist.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The tests use relative names (mkdir("pk")) and dir_ + "/pk" for the same place, so they depend
// on the working directory being dir_.
class DataFiles : public plk::test::PrivateFolder {};

TEST_F(DataFiles, FolderRule) {
  struct Case {
    const char* what;
    // nullopt takes PLAKOR out of the environment, whatever the shell that started the test had
    // set.
    std::optional<std::string> env;
    const char* plkenv_arg;  // null: plkenv not called
    std::string folder;
  };
  const Case cases[] = {
      // where the build installs it: the prefix's plakor folder, /usr/local/plakor by default
      {"the installed folder", std::nullopt, nullptr, PLK_INSTALLED_DATA_FOLDER},
      {"plkenv", std::nullopt, "/opt/pk", "/opt/pk"},
      {"environment wins over plkenv", std::string("/env/pk"), "/opt/pk", "/env/pk"},
      {"environment alone", std::string("/env/pk"), nullptr, "/env/pk"},
      {"an empty environment value is unset", std::string(""), "/opt/pk", "/opt/pk"},
      {"plkenv NONE switches plkenv off", std::nullopt, "none", PLK_INSTALLED_DATA_FOLDER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One per case, since each expected folder follows from that case's own values alone; a plkenv
    // folder left from an earlier case would spoil it.
    plk::test::FreshProcessRecord fresh;
    Env env;
    env.set("PLAKOR", c.env);
    if (c.plkenv_arg) {
      // The folder is set first even for the "none" case. Without it, "none" would have nothing to
      // switch off and the case would pass even if the word had no effect.
      plkenv("/opt/pk");
      if (std::strcmp(c.plkenv_arg, "/opt/pk") != 0) plkenv(c.plkenv_arg);
    }
    G_PLAKOR* g = plk::jqqlev(0, 3, "x");
    char path[257];
    EXPECT_EQ(plk::data_folder(g, path, sizeof path), 0);
    EXPECT_EQ(std::string(path), c.folder);
  }
}

TEST_F(DataFiles, FolderThatDoesNotFitIsRefused) {
  Env env;
  env.set("PLAKOR", std::string(300, 'd'));
  G_PLAKOR* g = plk::jqqlev(0, 3, "x");
  // The junk shows that a refusal also empties the buffer, and does not just leave it alone. The
  // 300 characters cannot fit in 257 bytes.
  char path[257] = "junk";
  EXPECT_EQ(plk::data_folder(g, path, sizeof path), 1);
  EXPECT_STREQ(path, "");
  char small[8];
  env.set("PLAKOR", "/abcdefg");  // 8 characters need 9 bytes
  EXPECT_EQ(plk::data_folder(g, small, sizeof small), 1);
  // Seven characters and the terminator fill the 8 bytes exactly, the longest folder that fits.
  // The same g is used throughout, so the folder is looked up again at each call and not kept from
  // the first.
  env.set("PLAKOR", "/abcdef");
  EXPECT_EQ(plk::data_folder(g, small, sizeof small), 0);
  EXPECT_STREQ(small, "/abcdef");
}

TEST_F(DataFiles, OpensByCode) {
  ASSERT_EQ(mkdir("pk", 0755), 0);
  ASSERT_EQ(mkdir("pk/map", 0755), 0);
  ASSERT_EQ(mkdir("maps", 0755), 0);
  write_file("pk/map/map3.dat", "map3");
  write_file("pk/map/gshhs_i.b", "coast");
  write_file("pk/map/wdb_rivers_h.b", "rivers");
  write_file("pk/device.dat", "devices");
  write_file("maps/map17.dat", "user map17");
  write_file("maps/gshhs_f.b", "user coast");
  write_file("mine.map", "own");
  Env env;
  env.set("PLAKOR", dir_ + "/pk");
  G_PLAKOR* g = plk::jqqlev(0, 3, "mapfil");
  struct Case {
    const char* what;
    int code;
    // Changes made here stay in g for the cases that follow, as all of them share one record.
    std::function<void()> setup;
    std::string content;  // empty: the notice
  };
  // The order counts. imapdr = 1 from the map17 case is still on when code 24 finds
  // maps/gshhs_f.b, and imaplv, 4 since the rivers case, is put back to 0 there.
  const Case cases[] = {
      {"map file", 3, [] {}, "map3"},
      {"coastlines", 22, [] {}, "coast"},
      {"rivers at map level 4", 23, [g] { g->imaplv = 4; }, "rivers"},
      {"device list", 19, [] {}, "devices"},
      {"user map folder", 17, [g] { g->imapdr = 1; std::strcpy(g->cmapdr, "maps"); }, "user map17"},
      {"coastlines in the user map folder", 24, [g] { g->imaplv = 0; }, "user coast"},
      {"own map file", 25, [g] { g->imapfl = 2; std::strcpy(g->cmapfl, "mine.map"); }, "own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup();
    plk::test::CaptureStdout out;
    std::FILE* f = plk::sopnfl(g, c.code);
    // A successful open prints nothing; the notice belongs to failures.
    EXPECT_EQ(out.text(), "");
    ASSERT_NE(f, nullptr);
    // Zero-filled and read one byte short of its size, so the content always ends in a terminator
    // and can be compared as a string.
    char buf[64] = {};
    std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf), c.content);
  }
}

// A code that leads to a file name prints the full path it tried; a code without one prints the
// notice with an empty name. Code 18 returns null like the others but prints nothing.
TEST_F(DataFiles, FailuresPrintTheOpenNotice) {
  Env env;
  env.set("PLAKOR", "/nonexistent/pk");
  G_PLAKOR* g = plk::jqqlev(0, 3, "x");
  struct Case {
    int code;
    std::string notice;
  };
  const Case cases[] = {
      {0, " <<<< Warning: Open error in /nonexistent/pk/map/map0.dat!\n"},
      {21, " <<<< Warning: Open error in /nonexistent/pk/map/gshhs_l.b!\n"},
      {19, " <<<< Warning: Open error in /nonexistent/pk/device.dat!\n"},
      {20, " <<<< Warning: Open error in !\n"},
      {26, " <<<< Warning: Open error in !\n"},
      {-1, " <<<< Warning: Open error in !\n"},
      {25, " <<<< Warning: Open error in !\n"},  // no user map file given
      {18, ""},                                  // the usage log fails silently
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::sopnfl(g, c.code), nullptr) << c.code;
    EXPECT_EQ(out.text(), c.notice) << c.code;
  }
  EXPECT_EQ(g->nplerr, 0);  // notices are not counted

  // 13 + 250 = 263 characters before "/device.dat" is added. The open fails, but the notice must
  // still show the whole name uncut.
  const std::string longdir = "/nonexistent/" + std::string(250, 'q');  // path beyond 256
  env.set("PLAKOR", longdir);
  plk::test::CaptureStdout out;
  EXPECT_EQ(plk::sopnfl(g, 19), nullptr);
  EXPECT_EQ(out.text(), " <<<< Warning: Open error in " + longdir + "/device.dat!\n");

  // Code 20 printed a notice in the table above; with nunit at 0 the same failure is silent. The
  // second capture keeps the long-path notice out of the comparison.
  g->nunit = 0;
  plk::test::CaptureStdout quiet;
  EXPECT_EQ(plk::sopnfl(g, 20), nullptr);
  EXPECT_EQ(quiet.text(), "");
}

TEST_F(DataFiles, UsageLogIsAppended) {
  Env env;
  env.set("PLAKOR", dir_);
  write_file("plakor.log", "line 1\n");
  G_PLAKOR* g = plk::jqqlev(0, 3, "plkini");
  std::FILE* f = plk::sopnfl(g, 18);
  ASSERT_NE(f, nullptr);
  std::fputs("line 2\n", f);
  // The file must be closed before read_file, or the new line could still sit in the stream's
  // buffer.
  std::fclose(f);
  EXPECT_EQ(read_file("plakor.log"), "line 1\nline 2\n");
}

// LOGNAME is taken before USER, an empty value counts as missing, and "unknown" is the answer when
// neither gives a name.
TEST_F(DataFiles, LoginName) {
  struct Case {
    std::optional<std::string> logname, user;
    std::string result;
  };
  const Case cases[] = {
      {std::string("ann"), std::string("bob"), "ann"},
      {std::nullopt, std::string("bob"), "bob"},
      {std::string(""), std::string("bob"), "bob"},
      {std::nullopt, std::nullopt, "unknown"},
  };
  for (const Case& c : cases) {
    Env env;
    env.set("LOGNAME", c.logname);
    env.set("USER", c.user);
    char name[16];
    plk::gusrid(name, sizeof name);
    EXPECT_EQ(std::string(name), c.result);
  }
  Env env;
  // A name that is too long is cut, not refused as a folder is: 40 characters into 8 bytes leave 7
  // and the terminator.
  env.set("LOGNAME", std::string(40, 'n'));
  char name[8];
  plk::gusrid(name, sizeof name);
  EXPECT_EQ(std::string(name), std::string(7, 'n'));
}

TEST_F(DataFiles, MapIntegersAreLittleEndian) {
  // Fourteen bytes: three integers (1, -1 and 0x12345678, lowest byte first) and two bytes that
  // make no integer.
  const unsigned char bytes[] = {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x78, 0x56, 0x34, 0x12, 9, 9};
  write_file("m.dat", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  G_PLAKOR* g = plk::jqqlev(0, 3, "x");
  std::FILE* f = std::fopen("m.dat", "rb");
  int v[2] = {7, 7};
  EXPECT_EQ(plk::qqgmap(g, v, 2, f), 0);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], -1);
  // A short read returns 1 but still delivers the integers that are complete. The rest is set to
  // 0: v[1] held -1 from the first call and must not keep it.
  EXPECT_EQ(plk::qqgmap(g, v, 2, f), 1);  // one integer and two stray bytes left
  EXPECT_EQ(v[0], 0x12345678);
  EXPECT_EQ(v[1], 0);
  std::fclose(f);
}

}  // namespace
