// The gate, the first-time defaults and the record's lifecycle.
#include <gtest/gtest.h>

#include <cstring>

#include "core/gate.hpp"
#include "core/gate.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// Checks the state that the first gate call gives a new record. The fresh process record makes
// jqqlev create one, and its range 0 to 3 admits the starting level 0.
TEST(Record, FirstCallCreatesRecordWithDefaults) {
  plk::test::FreshProcessRecord fresh;
  G_PLAKOR* g = plk::jqqlev(0, 3, "sortr2");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->nlev, 0);
  EXPECT_EQ(g->ndev, 0);
  // xpi is compared with the float literal and fpi below with the double one. Where real is double
  // the two literals differ, so they can't be exchanged.
  EXPECT_EQ(g->xpi, static_cast<real>(3.1415927f));
  EXPECT_EQ(g->fpi, static_cast<real>(3.1415927) / 180);
  EXPECT_EQ(g->eps, static_cast<real>(1e-35));
  EXPECT_EQ(g->nunit, 6);
  EXPECT_EQ(g->ierrmd, 1);
  EXPECT_EQ(g->iscrmd, 4);
  EXPECT_EQ(g->xhwscl, 1);
  EXPECT_EQ(g->nwmflw, 1);
  EXPECT_EQ(g->xcmres, 2969);
  EXPECT_EQ(g->ycmres, 2099);
  EXPECT_STREQ(g->cpage, "DA4L");
  EXPECT_EQ(g->xsclfc, 1);
  EXPECT_EQ(g->xsclf2, 1);
  EXPECT_EQ(g->xfcuni, 1);
  EXPECT_EQ(g->ibytor, 1);  // the test hosts are little-endian
  EXPECT_EQ(g->ncgver, 1);
  EXPECT_EQ(g->ipdfmd, 1);
  EXPECT_EQ(g->itifrs, 100);
  EXPECT_EQ(g->ibmprs, 2500);
  EXPECT_EQ(g->itifmd, 2);
  EXPECT_EQ(g->nwgmix, 124);
  EXPECT_EQ(g->ifldig, 4);
  EXPECT_EQ(g->punit, nullptr);
  EXPECT_EQ(g->ppdfst, nullptr);
  EXPECT_EQ(g->powner, nullptr);
  EXPECT_STREQ(g->crout, "sortr2");
}

}  // namespace
