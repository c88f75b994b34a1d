// The level rules of the class: every method that has a record opens with jqqlevel and the
// range of its C routine, except that the routines the C builds allow at any level (they warn
// and go on there) are refused outside 1..3, shdfac is taken only before the plot, and the
// line-style shorthands have no test of their own (lintyp's tests them). Outside its range a
// method prints warning 3 once and changes no field of the record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Plakor.hpp"
#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "support/record_fields.hpp"
#include "sweep/sweep_args.hpp"

namespace {

using plk::test::SweepArgs;

G_PLAKOR* rec(Plakor& p) { return static_cast<G_PLAKOR*>(p.getPlakorPtr()); }

std::string level_warning(const char* name, int level) {
  return std::string(" <<<< Warning 3: Incorrect level in ") + name + "!   ( " + std::to_string(level) + ")\n";
}

// jqqlevel against its own rules: the name kept for messages (at most eight characters), the
// level in or out of the range, the messages switched back on at level 0 only.
TEST(ClassLevelTest, JqqlevelRows) {
  struct Row {
    int level, lo, hi, nunit_before;
    const char* name;
    int result, nunit_after;
    const char* crout;
    const char* printed;
  };
  const Row rows[] = {
      {0, 0, 3, 6, "metafl", 0, 6, "metafl", ""},
      {1, 1, 3, 6, "curve", 0, 6, "curve", ""},
      {3, 3, 3, 0, "surshd", 0, 0, "surshd", ""},
      {1, 0, 0, 6, "metafl", 1, 6, "metafl", " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n"},
      {2, 3, 3, 6, "curve3", 1, 6, "curve3", " <<<< Warning 3: Incorrect level in curve3!   ( 2)\n"},
      // messages off: at level 0 they come back on before the warning, at other levels not
      {0, 1, 3, 0, "conclr", 1, 6, "conclr", " <<<< Warning 3: Incorrect level in conclr!   ( 0)\n"},
      {2, 0, 0, 0, "shdfac", 1, 0, "shdfac", ""},
      {0, 2, 3, 6, "longername", 1, 6, "longerna", " <<<< Warning 3: Incorrect level in longerna!   ( 0)\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " at level " + std::to_string(r.level));
    Plakor p;
    G_PLAKOR* g = rec(p);
    g->nlev = r.level;
    g->nunit = r.nunit_before;
    plk::test::CaptureStdout out;
    EXPECT_EQ(plk::jqqlevel(g, r.lo, r.hi, r.name), r.result);
    EXPECT_EQ(out.text(), r.printed);
    EXPECT_EQ(g->nunit, r.nunit_after);
    EXPECT_STREQ(g->crout, r.crout);
    g->nlev = 0;
  }
}

// Where a method's level test differs from its C routine's: its range and whose test it is.
struct OwnRange {
  const char* name;
  int lo, hi;
  const char* test_of;
};
const OwnRange kOwnRanges[] = {
    {"shdfac", 0, 0, "shdfac"}, {"solid", 1, 3, "lintyp"}, {"dot", 1, 3, "lintyp"},
    {"dash", 1, 3, "lintyp"},   {"chndsh", 1, 3, "lintyp"}, {"chndot", 1, 3, "lintyp"},
    {"dashm", 1, 3, "lintyp"},  {"dotl", 1, 3, "lintyp"},   {"dashl", 1, 3, "lintyp"},
};

enum Gate { kAnyLevel, kLevels };

struct ClassCase {
  const char* name;
  const char* message_name;
  Gate gate;  // of the C routine: at any level (warns outside 1..3), or only at lo..hi
  int lo, hi;
  void (*call)(Plakor& p, SweepArgs& s);
};
// A failed case names its routine (instead of the struct's bytes).
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

#define CLASS_CASE(NAME, MESSAGE_NAME, GATE, LO, HI, ...) \
  {#NAME, MESSAGE_NAME, GATE, LO, HI, [](Plakor& p, SweepArgs& s) { (void)s; __VA_ARGS__ }},
const ClassCase kCases[] = {
#include "generated/class_cases.inc"
};
#undef CLASS_CASE

// The range of a method and the name its refusal prints: a C routine of any level is refused
// outside 1..3, others keep their range; the rows of kOwnRanges differ.
OwnRange range_of(const ClassCase& c) {
  for (const OwnRange& r : kOwnRanges)
    if (std::strcmp(r.name, c.name) == 0) return r;
  return {c.name, c.gate == kAnyLevel ? 1 : c.lo, c.gate == kAnyLevel ? 3 : c.hi, c.message_name};
}

class ClassLevels : public ::testing::TestWithParam<ClassCase> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/plakor-levels-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // A plot of its own at the level (an axis system's level raised as graf raises it).
  void enter(Plakor& p, int level) {
    p.metafl("GKSP");
    p.filmod("DELETE");
    p.setfil((dir_ + "/levels.met").c_str());
    if (level == 0) return;
    plk::test::CaptureStdout quiet;
    p.plkini();
    rec(p)->nlev = level;
  }
  std::string dir_;
};

TEST_P(ClassLevels, OutsideItsRangeWarnsOnceAndChangesNothing) {
  const ClassCase& c = GetParam();
  const OwnRange range = range_of(c);
  for (int level = 0; level <= 3; ++level) {
    if (level >= range.lo && level <= range.hi) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    Plakor p;
    enter(p, level);
    for (int k = 0; k < plk::test::kVariants; ++k) {
      SCOPED_TRACE("variant " + std::to_string(k));
      const auto before = std::make_unique<G_PLAKOR>(*rec(p));
      plk::test::CaptureStdout out;
      SweepArgs args(k);
      c.call(p, args);
      EXPECT_EQ(out.text(), level_warning(range.test_of, level));
      EXPECT_EQ(plk::test::changed_fields(*before, *rec(p)), "");
    }
    if (level > 0) {
      plk::test::CaptureStdout quiet;
      rec(p)->nlev = 1;
      p.plkfin();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, ClassLevels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// Inside the range the rows of kOwnRanges take effect: shdfac before the plot, the shorthands in
// it (their style is lintyp's); conclr, which the C routine stores at any level, waits for the plot.
TEST(ClassLevelTest, OwnRangesTakeEffectInside) {
  char tmpl[] = "/tmp/plakor-levels-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string file = std::string(tmpl) + "/own.met";
  Plakor p;
  G_PLAKOR* g = rec(p);
  const int colours[] = {5, 6, 7};
  // What each step leaves: the factor, the colour count, the line style.
  std::vector<std::string> seen;
  auto look = [&](const char* step) {
    seen.push_back(std::string(step) + ": " + std::to_string(g->xshdfc) + " " + std::to_string(g->iclrcr) + " " +
                   std::to_string(g->ityp));
  };
  std::string text;
  {
    plk::test::CaptureStdout out;
    p.shdfac(0.25);
    look("shdfac before");
    p.conclr(colours, 3);
    look("conclr before");
    p.setfil(file.c_str());
    p.plkini();
    p.dash();
    look("dash");
    p.dotl();
    look("dotl");
    p.shdfac(0.5);
    look("shdfac in the plot");
    p.conclr(colours, 3);
    look("conclr in the plot");
    p.solid();
    look("solid");
    p.plkfin();
    text = out.text();
  }
  // (the plot's start puts the factor back to its default, 1)
  const std::vector<std::string> want = {
      "shdfac before: 0.250000 0 0", "conclr before: 0.250000 0 0",      "dash: 1.000000 0 2",
      "dotl: 1.000000 0 6",          "shdfac in the plot: 1.000000 0 6", "conclr in the plot: 1.000000 3 6",
      "solid: 1.000000 3 0"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(g->nclrcr[0], 5);
  EXPECT_NE(text.find(level_warning("conclr", 0)), std::string::npos) << text;
  EXPECT_NE(text.find(level_warning("shdfac", 1)), std::string::npos) << text;
  std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
}

}  // namespace
