// The class Plakor: one record per object, its lifetime, and methods of a released object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Plakor.hpp"
#include "generated/bodies/threads.hpp"
#include "support/capture.hpp"

namespace {

G_PLAKOR* rec(Plakor& p) { return static_cast<G_PLAKOR*>(p.getPlakorPtr()); }

// Whether the class has a method NAME taking these arguments (a template, so that a missing one
// is false instead of an error).
#define PLK_METHOD(NAME, ...) \
  ([]<class P = Plakor>() { return requires(P p) { p.NAME(__VA_ARGS__); }; }())

// The routines of the C builds that the class leaves out (the emblem plot, the usage log, the
// thread layer, and a few settings), and the routines that use no state, which are static.
static_assert(!PLK_METHOD(digits, 1, "X"));
static_assert(!PLK_METHOD(hidlin, "ON"));
static_assert(!PLK_METHOD(lsechk, "ON"));
static_assert(!PLK_METHOD(moment, static_cast<const double*>(nullptr), 1, "MEAN"));
static_assert(!PLK_METHOD(plklog, "ON"));
static_assert(!PLK_METHOD(qeltpl, 1));
static_assert(!PLK_METHOD(qltclr, 1, 2));
static_assert(!PLK_METHOD(colqlt, 1, 2));
static_assert(!PLK_METHOD(qltang, 1.0));
static_assert(!PLK_METHOD(qltcor, 1, 2));
static_assert(!PLK_METHOD(qltpos, 1, 2));
static_assert(!PLK_METHOD(qltsiz, 1));
static_assert(!PLK_METHOD(nofill));
static_assert(!PLK_METHOD(thrini, 2));
static_assert(!PLK_METHOD(thrfin));
static_assert(!PLK_METHOD(swgcb, 1, nullptr, nullptr));
static_assert(!PLK_METHOD(swgmod, "AUTO"));
static_assert(!PLK_METHOD(comgot));  // the Fortran builds' own routines
static_assert(!PLK_METHOD(qqsvg6, 1, 2, 3, nullptr));
static_assert(requires(char* t, short* s, int* i) {
  Plakor::trmlen("a");
  Plakor::upstr(t);
  Plakor::intlen(1);
  Plakor::intcha(1, t);
  Plakor::intrgb(1.0, 1.0, 1.0);
  Plakor::getver();
  Plakor::getplv();
  Plakor::swapi2(s, 1);
  Plakor::swapi4(i, 1);
  Plakor::bitsi2(1, 1, 1, 1, 1);
  Plakor::bitsi4(1, 1, 1, 1, 1);
});
// Other routines without state are methods of the object all the same.
static_assert(PLK_METHOD(txture, nullptr, 1, 1));
static_assert(!([]<class P = Plakor>() { return requires(int* i) { P::txture(i, 1, 1); }; }()));

TEST(PlakorClass, ConstructorWritesDefaultsAndOwner) {
  Plakor p;
  G_PLAKOR* g = rec(p);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->powner, &p);
  EXPECT_EQ(g->nlev, 0);
  EXPECT_EQ(g->xpi, static_cast<double>(3.1415927f));
  EXPECT_EQ(g->nwgmix, 124);
  EXPECT_EQ(g->ifldig, 4);
  EXPECT_EQ(g->ifront, plk::FRONT_CPP);
  EXPECT_EQ(plk::qqgglb(), nullptr);  // no process or thread record is touched
}

TEST(PlakorClass, ObjectsAreIndependent) {
  Plakor a, b;
  EXPECT_NE(rec(a), rec(b));
  rec(a)->nunit = 0;
  double x[] = {2, 1}, y[] = {20, 10};
  plk::test::CaptureStdout out;
  b.sortr2(x, y, 2, "?");  // warns on b, whose messages are on
  a.sortr2(x, y, 2, "?");  // a refused option at level 0 switches a's messages on again
  EXPECT_EQ(out.text(),
                            " <<<< Warning 2: Incorrect parameter in sortr2!   (?)\n"
                            " <<<< Warning 2: Incorrect parameter in sortr2!   (?)\n");
  EXPECT_EQ(rec(b)->nplerr, 1);
  EXPECT_EQ(rec(a)->nplerr, 1);
}

TEST(PlakorClass, DelglbAtAnyLevelAndReleasedObjectsDoNothing) {
  Plakor p;
  rec(p)->nlev = 2;
  p.delglb();
  EXPECT_EQ(p.getPlakorPtr(), nullptr);
  double x[] = {2, 1}, y[] = {20, 10};
  p.sortr2(x, y, 2, "A");
  EXPECT_EQ(x[0], 2);  // nothing happened, nothing crashed
  p.delglb();
  Plakor q;
  q.freePlakorPtr();
  EXPECT_EQ(q.getPlakorPtr(), nullptr);
  EXPECT_DOUBLE_EQ(Plakor::getver(), 11.5);
  EXPECT_EQ(Plakor::getplv(), 2);
}

TEST(PlakorClass, ReleaseDuringAPlotCompletesTheFile) {
  char tmpl[] = "/tmp/plakor-class-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/open.met";
  {
    Plakor p;
    p.setfil(path.c_str());
    p.plkini();
    ASSERT_EQ(rec(p)->nlev, 1);
    plk::test::CaptureStdout quiet;
    p.delglb();  // at level 1: the plot is ended, the file closed
    EXPECT_EQ(p.getPlakorPtr(), nullptr);
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  EXPECT_GT(std::ftell(f), 0);
  std::fclose(f);
  std::remove(path.c_str());
  rmdir(tmpl);
}

}  // namespace

// A Smith chart of an object converts its reactance ticks with the object's record: no process
// record comes into being, nothing is refused, and the chart's ticks stand on its circle.
TEST(PlakorClass, SmithChartConvertsWithTheObjectsRecord) {
  char tmpl[] = "/tmp/plakor-class-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/chart.met";
  Plakor p;
  p.setfil(path.c_str());
  plk::test::CaptureStdout out;
  p.plkini();
  p.axspos(600, 1500);
  p.axslen(1000, 1000);
  const double res[] = {0, 1, 2};
  const double react[] = {0.5, 1, -1};
  p.grafr(res, 3, react, 3);
  EXPECT_EQ(rec(p)->nlev, 2);
  p.plkfin();
  EXPECT_EQ(plk::qqgglb(), nullptr);
  EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
  std::remove(path.c_str());
  rmdir(tmpl);
}
