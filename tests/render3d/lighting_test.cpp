// The lit colour of a point against the lighting formulas evaluated separately in numpy
// (lit_reference.py), for a table of lights, normals and materials set through the public
// routines and for random scenes; and the checks of the lighting and material settings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render3d/lighting.hpp"
#include "support/plot_fixture.hpp"

namespace plk::test {
namespace {

class Lighting : public PlotTest {
 protected:
  // A plot on the memory image; quiet switches the messages off.
  G_PLAKOR* start(bool quiet = true) {
    G_PLAKOR* g = jqqlev(0, 0, "test");
    metafl(g, "VIRT");
    plkini(g);
    if (quiet) g->nunit = 0;
    return g;
  }
  // One line of the reference file: eye, the eight lights (on, position, ambient, diffuse and
  // specular RGB, three attenuations), the front material, the point, the normal, our colour.
  static void write(std::ofstream& out, const G_PLAKOR* g, const double* p, const double* n, const double* rgb) {
    out.precision(17);
    for (int k = 0; k < 3; ++k) out << g->xvuabs[k] << ' ';
    for (int c = 0; c < 3; ++c) out << g->xscamb[c] << ' ';
    for (int i = 0; i < 8; ++i) {
      out << g->ilitmd[i] << ' ' << g->xlitps[i] << ' ' << g->ylitps[i] << ' ' << g->zlitps[i] << ' ';
      for (int c = 0; c < 3; ++c) out << g->xlitam[3 * i + c] << ' ' << g->xlitdf[3 * i + c] << ' ' << g->xlitsp[3 * i + c] << ' ';
      out << g->xlitco[i] << ' ' << g->xlitli[i] << ' ' << g->xlitqu[i] << ' ';
    }
    for (int c = 0; c < 3; ++c) out << g->xrflam[c] << ' ' << g->xrfldf[c] << ' ' << g->xrflsp[c] << ' ';
    out << g->xrflsh[0] << ' ';
    for (int k = 0; k < 3; ++k) out << p[k] << ' ';
    for (int k = 0; k < 3; ++k) out << n[k] << ' ';
    out << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2] << '\n';
  }
};

TEST_F(Lighting, TheLitColourAgreesWithTheFormulas) {
  struct Case {
    const char* what;
    std::function<void(G_PLAKOR*)> set;
    double p[3], n[3];
    double expect_grey;  // the expected value of every channel when not negative
  };
  const double l1 = std::sqrt(16 + 25 + 16.0);
  const Case table[] = {
      {"defaults, facing the light", [](G_PLAKOR*) {}, {0, 0, 0}, {4 / l1, -5 / l1, 4 / l1}, 0.04 + 0.8},
      {"defaults, turned away", [](G_PLAKOR*) {}, {0, 0, 0}, {-4 / l1, 5 / l1, -4 / l1}, 0.04},
      {"full-strength highlight", [](G_PLAKOR* g) { matopt(g, 0.5, "SPEC"); }, {0, 0, 0}, {0, 0, 1}, -1},
      {"shiny", [](G_PLAKOR* g) { matopt(g, 0.7, "SPEC"); matopt(g, 20, "EXPO"); }, {0.2, -0.3, 0.1}, {0, 0.6, 0.8}, -1},
      {"two coloured lights, attenuated",
       [](G_PLAKOR* g) {
         litmod(g, 2, "ON");
         litpos(g, 2, -3, 2, 5, "ABS");
         litop3(g, 2, 0.2, 0.9, 0.4, "DIFF");
         litopt(g, 2, 0.3, "LINE");
         litopt(g, 1, 0.05, "QUAD");
         litop3(g, 1, 0.1, 0.2, 0.3, "AMBI");
       },
       {0.5, 0.5, -0.5}, {0, 0, 1}, -1},
      {"constant attenuation 0", [](G_PLAKOR* g) { litopt(g, 1, 0, "CONS"); }, {0, 0, 0}, {0, 0, 1}, 1},
      {"coloured material", [](G_PLAKOR* g) { matop3(g, 0.9, 0.1, 0.4, "DIFF"); matop3(g, 0.3, 0.3, 0, "AMBI"); }, {1, 1, 1}, {1, 0, 0}, -1},
      {"light off", [](G_PLAKOR* g) { litmod(g, 1, "OFF"); }, {0, 0, 0}, {0, 0, 1}, 0.04},
  };
  std::ofstream out("lit.txt");
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    G_PLAKOR* g = start();
    view3d(g, 2, -2.5, 2, "ABS");
    light(g, "ON");
    c.set(g);
    double rgb[3];
    qqglit(g, c.p[0], c.p[1], c.p[2], c.n[0], c.n[1], c.n[2], &rgb[0], &rgb[1], &rgb[2]);
    if (c.expect_grey >= 0) {
      for (const double v : rgb) EXPECT_NEAR(v, c.expect_grey, sizeof(real) == 4 ? 1e-6 : 1e-12);  // settings held as real
    }
    write(out, g, c.p, c.n, rgb);
    plkfin(g);
  }
  // Random scenes: lights on and off anywhere, intensities, attenuations and materials.
  std::mt19937 rng(209);
  std::uniform_real_distribution<double> u(0, 1), pos(-6, 6);
  for (int s = 0; s < 40; ++s) {
    G_PLAKOR* g = start();
    view3d(g, pos(rng), pos(rng), 3 + pos(rng), "ABS");
    light(g, "ON");
    for (int i = 1; i <= 8; ++i) {
      litmod(g, i, u(rng) < 0.5 ? "ON" : "OFF");
      litpos(g, i, pos(rng), pos(rng), pos(rng), "ABS");
      litop3(g, i, u(rng), u(rng), u(rng), "AMBI");
      litop3(g, i, u(rng), u(rng), u(rng), "DIFF");
      litop3(g, i, u(rng), u(rng), u(rng), "SPEC");
      litopt(g, i, 0.5 + u(rng), "CONS");
      litopt(g, i, 0.2 * u(rng), "LINE");
      litopt(g, i, 0.05 * u(rng), "QUAD");
    }
    matop3(g, u(rng), u(rng), u(rng), "AMBI");
    matop3(g, u(rng), u(rng), u(rng), "DIFF");
    matop3(g, u(rng), u(rng), u(rng), "SPEC");
    matopt(g, s % 4 == 0 ? 0 : 40 * u(rng), "EXPO");
    double p[3] = {pos(rng) / 6, pos(rng) / 6, pos(rng) / 6}, n[3] = {pos(rng), pos(rng), pos(rng)};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& v : n) v /= len;
    double rgb[3];
    qqglit(g, p[0], p[1], p[2], n[0], n[1], n[2], &rgb[0], &rgb[1], &rgb[2]);
    write(out, g, p, n, rgb);
    plkfin(g);
  }
  out.close();
  const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/lit_reference.py lit.txt");
  ASSERT_EQ(ref.status, 0) << ref.output << "(Debian package python3-numpy)";
  EXPECT_NE(ref.output.find("48 points agree"), std::string::npos) << ref.output;
}

// The checks of the settings: light numbers, keywords, negative values, the sides of setfce.
TEST_F(Lighting, SettingsCheckTheirArgumentsAndFollowTheSide) {
  CaptureStdout quiet;
  G_PLAKOR* g = start(false);
  const double front = g->xrfldf[0];
  litmod(g, 9, "ON");
  EXPECT_EQ(g->ilitmd[8 - 1], 0);
  litopt(g, 1, -0.5, "DIFF");
  EXPECT_EQ(g->xlitdf[0], 1);
  matop3(g, 0.5, -0.1, 0.5, "AMBI");
  EXPECT_EQ(g->xrflam[0], static_cast<real>(0.2));
  litopt(g, 1, 0.5, "BLUE");
  setfce(g, "BOTT");
  matopt(g, 0.5, "DIFF");  // the front, whatever the side
  EXPECT_EQ(g->xrfldf[0], static_cast<real>(0.5));
  EXPECT_EQ(g->xrfldf[3], static_cast<real>(front));
  matop3(g, 0.3, 0.3, 0.3, "DIFF");  // the back only
  EXPECT_EQ(g->xrfldf[0], static_cast<real>(0.5));
  EXPECT_EQ(g->xrfldf[3], static_cast<real>(0.3));
  matopt(g, 7, "EXPO");
  EXPECT_EQ(g->xrflsh[0], 0);
  EXPECT_EQ(g->xrflsh[1], 7);
  // The exchange of the sides, twice restoring.
  light(g, "ON");
  qqmswp(g);
  EXPECT_EQ(g->xrfldf[0], static_cast<real>(0.3));
  EXPECT_EQ(g->xrflsh[0], 7);
  qqmswp(g);
  EXPECT_EQ(g->xrfldf[0], static_cast<real>(0.5));
  // ANGL at level 1 is kept for graf3d, which turns it into the box point (0, 5, 0).
  litpos(g, 1, 0, 0, 5, "ANGL");
  EXPECT_EQ(g->ilitps[0], 3);
  graf3d(g, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
  EXPECT_EQ(g->ilitps[0], 1);
  EXPECT_NEAR(g->xlitps[0], 0, 1e-6);
  EXPECT_NEAR(g->ylitps[0], 5, 1e-6);
  EXPECT_NEAR(g->zlitps[0], 0, 1e-6);
  plkfin(g);
  const std::string text = quiet.text();
  // (The internal calls leave the routine name of the messages as it was.)
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in"), std::string::npos) << text;
  EXPECT_NE(text.find("!   ( 9)"), std::string::npos) << text;
  EXPECT_NE(text.find("!   (BLUE)"), std::string::npos) << text;
  int negative = 0;
  for (std::size_t at = text.find("Warning 1: Negative parameter"); at != std::string::npos;
       at = text.find("Warning 1: Negative parameter", at + 1))
    ++negative;
  EXPECT_EQ(negative, 2) << text;
}

}  // namespace
}  // namespace plk::test
