// Cuboids in, across and outside the box in the three clipping modes, on SVG and PostScript
// pages: the faces that reach the page against an independent clip of the same cuboid by
// box_clip_reference.py (WORL: cut to the box, EYE: the faces wholly in the visible volume, NONE:
// all of them), read from the SVG file by Python's XML reader; the triangle fills of the
// PostScript file counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "objects3d/unit_box.hpp"
#include "support/plot_fixture.hpp"

namespace {

constexpr const char* kColour = "#ff0000";

struct Cuboid {
  const char* what;
  double centre[3], sides[3];
};

// The box is -1..1 on each axis (box coordinates equal user coordinates).
constexpr Cuboid kCuboids[] = {
    {"inside", {0.2, -0.1, 0.1}, {0.6, 0.5, 0.4}},
    {"across one face", {1, 0.1, -0.2}, {0.8, 0.5, 0.6}},
    {"across three faces", {0.9, 0.85, 0.8}, {0.6, 0.7, 0.8}},
    {"outside", {1.6, 1.5, 1.4}, {0.4, 0.4, 0.4}},
    {"outside beside one face", {1.5, 0.2, 0.1}, {0.6, 0.6, 0.6}},
};

int tri_calls(const std::string& file) {
  std::ifstream in(file);
  int n = 0;
  for (std::string word; in >> word;) n += word == "tri";
  return n;
}

class BoxClipping : public plk::test::PlotTest {
 protected:
  // One cuboid on a page of the device in the clipping mode, turned by rot3d angles a; the case
  // file of the reference written for an SVG page.
  void draw(const char* device, const char* mode, const Cuboid& c, const double* a, const std::string& file) {
    ::metafl(device);
    ::filmod("DELETE");
    ::setfil(file.c_str());
    ::plkini();
    plk::test::page_box();
    ::clip3d(mode);
    ::setrgb(1, 0, 0);
    ::rot3d(a[0], a[1], a[2]);
    G_PLAKOR* g = plk::qqgglb();
    std::ofstream out("case.txt");
    out.precision(17);
    out << "matrix";
    for (int k = 0; k < 16; ++k) out << ' ' << g->xtrmat[k];
    out << "\nplot " << g->xcen3 << ' ' << g->ycen3 << ' ' << g->xlmin3 << "\ndevice " << g->xscf << ' ' << g->nx0
        << ' ' << g->ny0 << "\nbox " << g->x3axis[0] / 2 << ' ' << g->x3axis[1] / 2 << ' ' << g->x3axis[2] / 2
        << "\nmode " << mode << "\ncuboid";
    for (double v : c.centre) out << ' ' << v;
    for (double v : c.sides) out << ' ' << v;
    for (int k = 0; k < 3; ++k) out << ' ' << a[k];
    out << '\n';
    out.close();
    ::quad3d(c.centre[0], c.centre[1], c.centre[2], c.sides[0], c.sides[1], c.sides[2]);
    ::endgrf();
    ::plkfin();
  }
};

TEST_F(BoxClipping, CuboidFacesAgainstAnIndependentClip) {
  const double unturned[3] = {0, 0, 0}, turned[3] = {30, 20, 10};
  for (const char* mode : {"WORL", "EYE", "NONE"}) {
    for (const double* a : {unturned, turned}) {
      for (const Cuboid& c : kCuboids) {
        SCOPED_TRACE(::testing::Message() << mode << ", " << c.what << (a == turned ? ", turned" : ""));
        std::string printed;
        {
          plk::test::CaptureStdout out;
          draw("SVG", mode, c, a, "cuboid.svg");
          printed = out.text();
        }
        EXPECT_EQ(printed.find("<<<< Warning"), std::string::npos) << printed;
        const Run ref = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/box_clip_reference.py case.txt cuboid.svg '" +
                            std::string(kColour) + "'");
        EXPECT_EQ(ref.status, 0) << ref.output;
      }
    }
  }
}

// The count of the triangle fills on a PostScript page: nothing of a cuboid outside the box in
// WORL (the plot), two per face of one inside, and in NONE the whole cuboid wherever it is.
TEST_F(BoxClipping, TriangleFillsOnAPostScriptPage) {
  const double unturned[3] = {0, 0, 0};
  struct Case {
    const char* mode;
    const Cuboid* cuboid;
    int fills;
  };
  const Case cases[] = {
      {"WORL", &kCuboids[3], 0}, {"WORL", &kCuboids[4], 0}, {"WORL", &kCuboids[0], 12},
      {"NONE", &kCuboids[3], 12}, {"NONE", &kCuboids[0], 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.mode << ", " << k.cuboid->what);
    {
      plk::test::CaptureStdout out;
      draw("POST", k.mode, *k.cuboid, unturned, "cuboid.ps");
    }
    EXPECT_EQ(tri_calls("cuboid.ps"), k.fills);
  }
}

}  // namespace
