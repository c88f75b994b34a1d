// The PLY export: the exact file of small exports (header, number text, shared vertices), a closed
// sphere read back by meshio and VTK's PLY reader (ply_readers.py), the polygons of the sink in
// user coordinates with the current colour, and the messages of calls out of order or to a file
// that cannot be made.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "render3d/ply_export.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A face as the export takes it: points and one colour.
struct Face {
  std::vector<double> x, y, z;
  double r, g, b;
};

class PlyExport : public plk::test::PlotTest {
 protected:
  G_PLAKOR* start() {
    ::metafl("GKSPAK");
    ::setfil("page.met");
    ::plkini();
    return plk::qqgglb();
  }
  // The faces through qqply1, then plyfin; what plyfin printed.
  std::string export_faces(const std::vector<Face>& faces, const char* file, const char* object) {
    plk::test::CaptureStdout out;
    G_PLAKOR* g = start();
    ::plyini("STAN");
    for (const Face& f : faces) {
      const int n = static_cast<int>(f.x.size());
      const std::vector<double> r(n, f.r), gr(n, f.g), b(n, f.b);
      int status = -1;
      plk::qqply1(g, f.x.data(), f.y.data(), f.z.data(), r.data(), gr.data(), b.data(), n, &status);
      EXPECT_EQ(status, 0);
    }
    ::plyfin(file, object);
    EXPECT_EQ(g->pplyst, nullptr);
    EXPECT_EQ(g->iplyop, 0);
    ::plkfin();
    return out.text();
  }
};

constexpr const char* kHeader =
    "ply\nformat ascii 1.0\ncomment author: Plakor\ncomment object: %s\nelement vertex %d\n"
    "property float x\nproperty float y\nproperty float z\nproperty uchar red\nproperty uchar green\n"
    "property uchar blue\nelement face %d\nproperty list uchar int vertex_indices\nend_header\n";

std::string header(const char* object, int nv, int nf) {
  char text[1024];
  std::snprintf(text, sizeof text, kHeader, object, nv, nf);
  return text;
}

// Small exports whose whole file is known.
TEST_F(PlyExport, FilesOfSmallExports) {
  struct Case {
    const char* name;
    std::vector<Face> faces;
    const char* object;
    std::string file;
  };
  const Face first{{0, 1, 0}, {0, 0, 1}, {0, 0, 0}, 1, 0, 0};
  const Face second_red{{1, 1, 0}, {0, 1, 1}, {0, 0, 0}, 1, 0, 0};
  const Face second_blue{{1, 1, 0}, {0, 1, 1}, {0, 0, 0}, 0, 0, 1};
  const std::vector<Case> cases = {
      {"shared edge, one colour", {first, second_red}, "pair",
       header("pair", 4, 2) +
           "0.000000 0.000000 0.000000 255 0 0\n1.000000 0.000000 0.000000 255 0 0\n"
           "0.000000 1.000000 0.000000 255 0 0\n1.000000 1.000000 0.000000 255 0 0\n3 0 1 2\n3 1 3 2\n"},
      {"shared edge, two colours", {first, second_blue}, "pair",
       header("pair", 6, 2) +
           "0.000000 0.000000 0.000000 255 0 0\n1.000000 0.000000 0.000000 255 0 0\n"
           "0.000000 1.000000 0.000000 255 0 0\n1.000000 0.000000 0.000000 0 0 255\n"
           "1.000000 1.000000 0.000000 0 0 255\n0.000000 1.000000 0.000000 0 0 255\n3 0 1 2\n3 3 4 5\n"},
      {"empty", {}, "nothing", header("nothing", 0, 0)},
      {"six decimals and rounded colour bytes",
       {{{1, 0.5, 1e-7}, {0.5, -2.25, -1e-7}, {-2.25, 1, 0}, 0.502, 0.998, 0.001}},
       "digits",
       header("digits", 3, 1) +
           "1.000000 0.500000 -2.250000 128 254 0\n0.500000 -2.250000 1.000000 128 254 0\n"
           "0.000000 -0.000000 0.000000 128 254 0\n3 0 1 2\n"},
      {"-0 and 0 one vertex", {first, {{-0.0, 0, 0}, {1, 0, 0}, {0, -0.0, 1}, 1, 0, 0}}, "zero",
       header("zero", 4, 2) +
           "0.000000 0.000000 0.000000 255 0 0\n1.000000 0.000000 0.000000 255 0 0\n"
           "0.000000 1.000000 0.000000 255 0 0\n0.000000 0.000000 1.000000 255 0 0\n3 0 1 2\n3 2 0 3\n"},
      {"colours held to 0..255", {{{0, 1, 0}, {0, 0, 1}, {0, 0, 0}, 2, -1, NAN}}, "held",
       header("held", 3, 1) +
           "0.000000 0.000000 0.000000 255 0 0\n1.000000 0.000000 0.000000 255 0 0\n"
           "0.000000 1.000000 0.000000 255 0 0\n3 0 1 2\n"},
      {"a face with a point at infinity is left out", {first, {{0, INFINITY, 0}, {0, 0, 1}, {0, 0, 0}, 1, 0, 0}}, "inf",
       header("inf", 3, 1) +
           "0.000000 0.000000 0.000000 255 0 0\n1.000000 0.000000 0.000000 255 0 0\n"
           "0.000000 1.000000 0.000000 255 0 0\n3 0 1 2\n"},
      {"line breaks of the object name as blanks", {}, "two\nlines", header("two lines", 0, 0)},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const std::string file = "small" + std::to_string(k) + ".ply";
    EXPECT_EQ(export_faces(cases[k].faces, file.c_str(), cases[k].object).find("<<<< Warning"), std::string::npos)
        << cases[k].name;
    EXPECT_EQ(slurp(file), cases[k].file) << cases[k].name;
  }
}

// A sphere of quadrilateral bands and triangle fans at the poles, its points shared through
// equal positions: meshio and VTK read the same counts, every edge lies in two faces, and the
// counts follow Euler's formula.
TEST_F(PlyExport, ClosedSphereReadByMeshioAndVtk) {
  const int around = 48, bands = 24;
  auto point = [&](int i, int j, double* p) {
    if (j == 0 || j == bands) {
      p[0] = 0, p[1] = 0, p[2] = j == 0 ? 1 : -1;
      return;
    }
    const double t = M_PI * j / bands, f = 2 * M_PI * (i % around) / around;
    p[0] = std::sin(t) * std::cos(f), p[1] = std::sin(t) * std::sin(f), p[2] = std::cos(t);
  };
  std::vector<Face> faces;
  for (int j = 0; j < bands; ++j)
    for (int i = 0; i < around; ++i) {
      double a[3], b[3], c[3], d[3];
      point(i, j, a), point(i, j + 1, b), point(i + 1, j + 1, c), point(i + 1, j, d);
      Face f{{}, {}, {}, 0.2, 0.6, 0.9};
      auto add = [&](const double* p) { f.x.push_back(p[0]), f.y.push_back(p[1]), f.z.push_back(p[2]); };
      add(a), add(b);
      if (j != bands - 1) add(c);
      if (j != 0) add(d);
      faces.push_back(f);
    }
  EXPECT_EQ(export_faces(faces, "sphere.ply", "sphere").find("<<<< Warning"), std::string::npos);
  const int vertices = around * (bands - 1) + 2, count = around * bands;
  EXPECT_EQ(slurp("sphere.ply").substr(0, header("sphere", vertices, count).size()), header("sphere", vertices, count));
  const Run read = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/ply_readers.py sphere.ply closed");
  ASSERT_EQ(read.status, 0) << read.output << "(Debian packages python3-meshio, python3-vtk9)";
  EXPECT_EQ(read.output, "vertices " + std::to_string(vertices) + " faces " + std::to_string(count) + "\n");
}

// The polygon sink records a triangle of tria3d in user coordinates (the axis scaling undone) with
// the current colour, and draws it all the same.
TEST_F(PlyExport, SinkRecordsUserCoordinatesAndColour) {
  plk::test::CaptureStdout out;
  start();
  ::graf3d(0, 10, 0, 2, -4, 4, -4, 2, 100, 200, 100, 20);
  ::setrgb(1, 0.5, 0);
  ::plyini("STAN");
  const real x[3] = {1, 9, 5}, y[3] = {-2, -2, 3}, z[3] = {120, 150, 180};
  ::tria3d(x, y, z);
  ::plyfin("sink.ply", "triangle");
  ::plkfin();
  EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos);
  const std::string file = slurp("sink.ply");
  EXPECT_EQ(file, header("triangle", 3, 1) +
                      "1.000000 -2.000000 120.000000 255 128 0\n9.000000 -2.000000 150.000000 255 128 0\n"
                      "5.000000 3.000000 180.000000 255 128 0\n3 0 1 2\n");
  const Run read = run("/usr/bin/python3 " PLK_TEST_SOURCE "/render3d/ply_readers.py sink.ply");
  EXPECT_EQ(read.output, "vertices 3 faces 1\n");
}

// Calls out of order and files that cannot be made; an export left open at plkfin is dropped.
TEST_F(PlyExport, MessagesAndUnfinishedExports) {
  struct Case {
    const char* name;
    void (*calls)();
    const char* message;  // "" none
    const char* file;     // that must not exist afterwards, or nullptr
  };
  const Case cases[] = {
      {"plyfin without plyini", [] { ::plyfin("a.ply", "a"); }, "Warning 191: Output to PLY format is not enabled in plyfin!",
       "a.ply"},
      {"a second plyfin",
       [] {
         ::plyini("STAN");
         ::plyfin("b.ply", "b");
         ::plyfin("b.ply", "b");
       },
       "Warning 191: Output to PLY format is not enabled in plyfin!", nullptr},
      {"a folder that does not exist",
       [] {
         ::plyini("STAN");
         ::plyfin("no/such/folder.ply", "c");
       },
       "Warning 36: File error in plyfin!", nullptr},
      {"a name too long",
       [] {
         ::plyini("STAN");
         ::plyfin(std::string(300, 'n').c_str(), "d");
       },
       "Warning 37: Incorrect filename in plyfin!", nullptr},
  };
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    G_PLAKOR* g = start();
    c.calls();
    EXPECT_EQ(g->iplyop, 0) << c.name;
    EXPECT_EQ(g->pplyst, nullptr) << c.name;
    ::plkfin();
    const std::string text = out.text();
    EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
    if (c.file) {
      EXPECT_FALSE(std::ifstream(c.file).good()) << c.name;
    }
  }
  // An export open at plkfin: its faces are dropped, nothing is written.
  plk::test::CaptureStdout out;
  G_PLAKOR* g = start();
  ::plyini("STAN");
  const double px[3] = {0, 1, 0}, py[3] = {0, 0, 1}, pz[3] = {0, 0, 0}, c[3] = {1, 1, 1};
  int status = -1;
  plk::qqply1(g, px, py, pz, c, c, c, 3, &status);
  ASSERT_NE(g->pplyst, nullptr);
  ::plkfin();
  EXPECT_EQ(g->pplyst, nullptr);
  EXPECT_EQ(g->iplyop, 0);
  EXPECT_EQ(out.text().find("<<<< Warning"), std::string::npos);
}

}  // namespace
