// The level test and the front-end policies: what a refused call prints and changes.
#include <gtest/gtest.h>

#include "core/gate.hpp"
#include "core/messages.hpp"
#include "core/gate.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

TEST(Gate, RefusesOutsideItsLevelsAndWarns) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 0, "metafl");
  g->nunit = 0;  // messages off: a refusal at level 0 switches them back on
  plk::test::CaptureStdout out;
  EXPECT_EQ(plk::jqqlev(1, 1, "page"), nullptr);
  EXPECT_EQ(g->nunit, 6);
  g->nlev = 2;
  EXPECT_EQ(plk::jqqlev(0, 0, "metafl"), nullptr);
  EXPECT_EQ(plk::jqqlev(1, 3, "plkfin"), g);
  EXPECT_EQ(out.text(),
            " <<<< Warning 3: Incorrect level in page!   ( 0)\n"
            " <<<< Warning 3: Incorrect level in metafl!   ( 2)\n");
  EXPECT_STREQ(g->crout, "plkfin");
  EXPECT_EQ(g->nplerr, 2);
}

TEST(Gate, NameIsCutToEightCharacters) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "averylongname");
  EXPECT_STREQ(g->crout, "averylon");
}

TEST(Gate, AnyLevelRoutinesWarnAndGoOnInC) {
  plk::test::FreshProcessRecord fresh;
  plk::test::CaptureStdout out;
  G_PLAKOR* g = plk::chkini("height");  // creates the record, warns at level 0
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(plk::chkini("height"), g);
  g->nlev = 1;
  EXPECT_TRUE(plk::gate_any(g, "height"));
  EXPECT_EQ(out.text(), " <<<< Warning 3: Incorrect level in height!   ( 0)\n"
                        " <<<< Warning 3: Incorrect level in height!   ( 0)\n");
}

// One record per front end, outside the process record.
struct Record {
  explicit Record(plk::Front f) : g(plk::new_record()) { plk::first_defaults(g, f); }
  ~Record() { plk::release_record(g); }
  G_PLAKOR* g;
};

TEST(Gate, FrontPoliciesDiffer) {
  Record c(plk::FRONT_C), cpp(plk::FRONT_CPP), f(plk::FRONT_FORTRAN);
  EXPECT_EQ(c.g->xpi, static_cast<plk::real>(3.1415927f));
  EXPECT_EQ(f.g->xpi, static_cast<plk::real>(3.1415927));
  EXPECT_EQ(cpp.g->nwgmix, 124);
  EXPECT_EQ(f.g->nwgmix, 0);

  plk::test::CaptureStdout out;
  EXPECT_TRUE(plk::gate_any(c.g, "height"));    // C: warn and go on
  EXPECT_FALSE(plk::gate_any(cpp.g, "height"));  // C++: warn and refuse
  f.g->nunit = 0;
  EXPECT_FALSE(plk::gate_level(f.g, 1, 3, "plkfin"));  // Fortran: level 0 keeps messages off
  EXPECT_EQ(f.g->nunit, 0);
  f.g->nunit = 6;
  f.g->nlev = 1;
  EXPECT_FALSE(plk::gate_level(f.g, 0, 0, "metafl"));
  f.g->nlev = 12345;
  plk::warni1(f.g, 2, 12345);
  EXPECT_EQ(out.text(),
            " <<<< Warning 3: Incorrect level in height!   ( 0)\n"
            " <<<< Warning 3: Incorrect level in height!   ( 0)\n"
            " <<<< Warning   3: Incorrect level in METAFL!   (   1)\n"
            " <<<< Warning   2: Incorrect parameter in METAFL!   (   12345)\n");
  EXPECT_EQ(f.g->nplerr, 3);  // counted even while output was off
}

}  // namespace
