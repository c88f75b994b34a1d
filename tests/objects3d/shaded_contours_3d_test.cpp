// Shaded contours on a surface: the fragments that reach the polygon sink, read from the PLY
// export of the call, against the area of each band worked out here by clipping the cells'
// triangles along the levels (the outer bands left out, a missing corner, a surface lying on a
// level); the checks and messages of bad calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "colours/colour_tables.hpp"
#include "core/gate.hpp"
#include "pen/pen_path.hpp"
#include "support/gkspak_trace.hpp"
#include "support/hostile_plot.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

struct Fragment {
  double x[3], y[3], z[3];
  int rgb[3];
};

// The triangles of an ASCII PLY file (one colour per face: its first vertex's).
std::vector<Fragment> read_ply(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  int nv = -1, nf = -1;
  while (std::getline(in, line) && line != "end_header") {
    std::istringstream s(line);
    std::string a, b;
    int count;
    if (s >> a >> b >> count && a == "element") (b == "vertex" ? nv : nf) = count;
  }
  std::vector<double> v(6 * std::max(nv, 0));
  for (int k = 0; k < nv; ++k)
    for (int c = 0; c < 6; ++c) in >> v[6 * k + c];
  std::vector<Fragment> out;
  for (int f = 0; f < nf; ++f) {
    int n, id[3];
    in >> n;
    EXPECT_EQ(n, 3);
    for (int k = 0; k < 3; ++k) in >> id[k];
    Fragment t{};
    for (int k = 0; k < 3; ++k) t.x[k] = v[6 * id[k]], t.y[k] = v[6 * id[k] + 1], t.z[k] = v[6 * id[k] + 2];
    for (int c = 0; c < 3; ++c) t.rgb[c] = static_cast<int>(v[6 * id[0] + 3 + c]);
    out.push_back(t);
  }
  EXPECT_TRUE(in) << path;
  return out;
}

double area(const double* x, const double* y, int n) {
  double a = 0;
  for (int k = 0; k < n; ++k) a += x[k] * y[(k + 1) % n] - x[(k + 1) % n] * y[k];
  return std::fabs(a) / 2;
}

// The part of a triangle (z linear over it) where lo <= z < hi, as its area.
double band_area(const double* tx, const double* ty, const double* tz, double lo, double hi) {
  std::vector<std::array<double, 3>> poly = {{tx[0], ty[0], tz[0]}, {tx[1], ty[1], tz[1]}, {tx[2], ty[2], tz[2]}};
  const auto clip = [&poly](const std::function<double(double)>& f, bool strict) {
    std::vector<std::array<double, 3>> out;
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const auto& a = poly[k];
      const auto& b = poly[(k + 1) % poly.size()];
      const double fa = f(a[2]), fb = f(b[2]);
      const bool ina = strict ? fa > 0 : fa >= 0, inb = strict ? fb > 0 : fb >= 0;
      if (ina) out.push_back(a);
      if (ina != inb) {
        const double t = fa / (fa - fb);
        out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
      }
    }
    poly = out;
  };
  clip([lo](double z) { return z - lo; }, false);
  clip([hi](double z) { return hi - z; }, true);
  if (poly.size() < 3) return 0;
  std::vector<double> x, y;
  for (const auto& p : poly) x.push_back(p[0]), y.push_back(p[1]);
  return area(x.data(), y.data(), static_cast<int>(x.size()));
}

constexpr int kN = 7, kM = 6;

struct Field {
  real x[kN], y[kM], z[kN * kM];
};

Field wavy() {
  Field f;
  for (int i = 0; i < kN; ++i) f.x[i] = static_cast<real>(-1 + 2 * std::pow(i / (kN - 1.0), 1.3));
  for (int j = 0; j < kM; ++j) f.y[j] = static_cast<real>(-1 + 2.0 * j / (kM - 1));
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kM; ++j)
      f.z[i * kM + j] = static_cast<real>(1.5 * std::sin(2.3 * f.x[i]) * std::cos(1.9 * f.y[j]) + 0.3 * f.x[i]);
  return f;
}

// The area of each band (0..n of the ascending levels lev) over the cells' two triangles, cells
// with a corner that is not a number left out.
std::vector<double> band_areas(const Field& f, const std::vector<double>& lev) {
  const int n = static_cast<int>(lev.size());
  std::vector<double> out(n + 1, 0);
  for (int i = 0; i + 1 < kN; ++i)
    for (int j = 0; j + 1 < kM; ++j) {
      const double cx[4] = {f.x[i], f.x[i + 1], f.x[i + 1], f.x[i]}, cy[4] = {f.y[j], f.y[j], f.y[j + 1], f.y[j + 1]};
      const double cz[4] = {f.z[i * kM + j], f.z[(i + 1) * kM + j], f.z[(i + 1) * kM + j + 1], f.z[i * kM + j + 1]};
      if (!(std::isfinite(cz[0]) && std::isfinite(cz[1]) && std::isfinite(cz[2]) && std::isfinite(cz[3]))) continue;
      const int tris[2][3] = {{0, 1, 2}, {2, 3, 0}};
      for (const auto& t : tris) {
        const double tx[3] = {cx[t[0]], cx[t[1]], cx[t[2]]}, ty[3] = {cy[t[0]], cy[t[1]], cy[t[2]]};
        const double tz[3] = {cz[t[0]], cz[t[1]], cz[t[2]]};
        for (int b = 0; b <= n; ++b)
          out[b] += band_area(tx, ty, tz, b == 0 ? -1e300 : lev[b - 1], b == n ? 1e300 : lev[b]);
      }
    }
  return out;
}

class ShadedContours3d : public plk::test::PlotTest {};

// Per band the fragments cover the band's area of the surface, each fragment lies within its
// band's levels, and the bands that are not drawn leave exactly their own area empty. The
// levels come unsorted with a conclr colour each.
TEST_F(ShadedContours3d, FragmentsCoverEachBandsArea) {
  const real levels[4] = {0.2f, -1, 0.9f, -0.3f};  // sorted: -1, -0.3, 0.2, 0.9
  const int given[4] = {140, 40, 200, 90};          // the colour of each level, in the same order
  const std::vector<double> sorted = {-1, -0.3, 0.2, 0.9};
  const int band_colour[5] = {-2, 40, 90, 140, 200};  // band 0: ncmin, set below
  Field missing = wavy();
  missing.z[3 * kM + 2] = std::numeric_limits<real>::quiet_NaN();
  Field flat = wavy();
  for (real& z : flat.z) z = 0.2f;  // every value on a level: the band above it
  struct Case {
    const char* name;
    Field field;
    const char* cells;   // shdmod CELL
    bool drawn[5];       // the bands drawn
  } const cases[] = {
      {"every band", wavy(), "BOTH", {true, true, true, true, true}},
      {"no outer bands", wavy(), "NONE", {false, true, true, true, false}},
      {"upper outer band only", wavy(), "UPPE", {false, true, true, true, true}},
      {"lower outer band only", wavy(), "LOWE", {true, true, true, true, false}},
      {"a missing corner", missing, "BOTH", {true, true, true, true, true}},
      {"on a level", flat, "BOTH", {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plk::test::CaptureStdout out;
    ::metafl("SVG");
    ::filmod("DELETE");
    ::setfil("page.svg");
    ::plkini();
    G_PLAKOR* g = plk::qqgglb();
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -2, 2, -2, 1);
    ::shdmod("OFF", "CULL");
    ::shdmod("POLY", "CONT");  // given back; the bands still follow the cell rules
    ::shdmod(c.cells, "CELL");
    ::survis("TOP");
    ::conclr(given, 4);
    ::setclr(7);
    ::plyini("STAN");
    ::conshd3d(c.field.x, kN, c.field.y, kM, c.field.z, levels, 4);
    EXPECT_EQ(g->ncolr, 7);
    EXPECT_EQ(g->icmesh, -1);
    EXPECT_EQ(g->icon3d, 0);
    EXPECT_EQ(g->ishcon, 1);
    int rgb[5][3];
    for (int b = 0; b < 5; ++b) {
      real r, gr, bl;
      plk::qqgrgb(g, b == 0 ? g->ncmin : band_colour[b], &r, &gr, &bl);
      const real f[3] = {r, gr, bl};
      for (int k = 0; k < 3; ++k) rgb[b][k] = static_cast<int>(f[k] * 255 + 0.5);
    }
    ::plyfin("faces.ply", "bands");
    ::plkfin();
    EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
    const std::vector<Fragment> frags = read_ply("faces.ply");
    ASSERT_FALSE(frags.empty());
    const std::vector<double> want = band_areas(c.field, sorted);
    std::vector<double> got(5, 0);
    for (const Fragment& f : frags) {
      int band = -1;
      for (int b = 0; b < 5; ++b)
        if (std::abs(f.rgb[0] - rgb[b][0]) <= 1 && std::abs(f.rgb[1] - rgb[b][1]) <= 1 &&
            std::abs(f.rgb[2] - rgb[b][2]) <= 1)
          band = b;
      ASSERT_GE(band, 0) << f.rgb[0] << " " << f.rgb[1] << " " << f.rgb[2];
      const double lo = band == 0 ? -1e300 : sorted[band - 1], hi = band == 4 ? 1e300 : sorted[band];
      for (double z : f.z) {
        EXPECT_GE(z, lo - 2e-6) << "band " << band;
        EXPECT_LE(z, hi + 2e-6) << "band " << band;
      }
      got[band] += area(f.x, f.y, 3);
    }
    for (int b = 0; b < 5; ++b) EXPECT_NEAR(got[b], c.drawn[b] ? want[b] : 0, 1e-4) << "band " << b;
  }
}

// With the mesh on, the band borders are drawn as lines in the mesh colour, seen from above (the
// outer pass) and from below (the inner pass): with the default mesh colour -1 that is the colour
// current at the call, also for the outlines that the depth sort draws at its end; the call gives
// the colour back.
TEST_F(ShadedContours3d, BandBordersInTheMeshColourOnBothSides) {
  const Field f = wavy();
  const real levels[3] = {-0.5f, 0, 0.5f};
  for (const double eye : {5.0, -5.0}) {
    SCOPED_TRACE(eye > 0 ? "from above" : "from below");
    {
      plk::test::CaptureStdout out;
      ::metafl("GKSP");
      ::filmod("DELETE");
      ::setfil("bands.met");
      ::plkini();
      ::view3d(2, -4, static_cast<real>(eye), "ABS");
      ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -2, 2, -2, 1);
      ::surmsh("ON");
      ::setclr(9);
      ::conshd3d(f.x, kN, f.y, kM, f.z, levels, 3);
      EXPECT_EQ(plk::qqgglb()->ncolr, 9);
      ::plkfin();
      EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos) << out.text();
    }
    const plk::test::GkspakTrace t = plk::test::read_gkspak("bands.met");
    ASSERT_TRUE(t.ok()) << t.error;
    int borders = 0, colour = -1;  // the lines drawn in the current colour 9
    for (const plk::test::TraceEvent& e : t.events) {
      if (e.kind == plk::test::TraceEvent::kColour) {
        EXPECT_GE(e.colour, 0);
        colour = e.colour;
      }
      borders += e.kind == plk::test::TraceEvent::kDraw && colour == 9;
    }
    EXPECT_GT(borders, 10);
  }
}

// Bad calls warn and draw nothing; too few conclr colours warn and draw all the same.
TEST_F(ShadedContours3d, RefusedCalls) {
  const Field f = wavy();
  const real two[2] = {0.5f, 0.5f}, nan_level[2] = {0, std::numeric_limits<real>::quiet_NaN()};
  const real good[3] = {-0.5f, 0, 0.5f};
  const int colours[1] = {50};
  const auto box = [] {  // its own lines sent out, so that the lines counted are the call's
    ::graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -2, 2, -2, 1);
    plk::qqstrk(plk::qqgglb());
  };
  struct Case {
    const char* name;
    std::function<void()> call;
    std::function<void()> page;
    const char* warning;
    bool draws;
  } const cases[] = {
      {"n 1", [&] { ::conshd3d(f.x, 1, f.y, kM, f.z, good, 3); }, box, "Incorrect parameter", false},
      {"m 1", [&] { ::conshd3d(f.x, kN, f.y, 1, f.z, good, 3); }, box, "Incorrect parameter", false},
      {"no level", [&] { ::conshd3d(f.x, kN, f.y, kM, f.z, good, 0); }, box, "Incorrect parameter", false},
      {"no matrix", [&] { ::conshd3d(f.x, kN, f.y, kM, nullptr, good, 3); }, box, "Incorrect parameter", false},
      {"a level not a number", [&] { ::conshd3d(f.x, kN, f.y, kM, f.z, nan_level, 2); }, box,
       "Incorrect parameter", false},
      {"identical levels", [&] { ::conshd3d(f.x, kN, f.y, kM, f.z, two, 2); }, box, "Identical levels", false},
      {"too few colours",
       [&] {
         ::conclr(colours, 1);
         ::conshd3d(f.x, kN, f.y, kM, f.z, good, 3);
       },
       box, "More contour levels as defined colours", true},
      {"a colour axis system", [&] { ::conshd3d(f.x, kN, f.y, kM, f.z, good, 3); },
       [] { ::graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); }, "Confusion of graf3d and graf3", false},
  };
  const long long empty = plk::test::hostile_plot([] {}, box).bytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plk::test::HostileResult r = plk::test::hostile_plot(c.call, c.page);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
    EXPECT_NE(r.warnings[0].find("conshd3d"), std::string::npos) << r.warnings[0];
    if (c.draws)
      EXPECT_GT(r.bytes, empty + 1000);
    else
      EXPECT_EQ(r.vectors, 0);
  }
}

}  // namespace
