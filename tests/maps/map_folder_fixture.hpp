// Map data written by the tests: the byte layouts of the map files, and a plot fixture with a
// map folder of its own (given with mapdir) that the tests fill with files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "axes/axis_plot.hpp"
#include "axes/transform.hpp"
#include "generated/bodies/map_data_settings.hpp"
#include "generated/bodies/maps.hpp"

namespace plk::test {

inline std::string le32(const std::vector<std::int32_t>& v) {
  std::string s;
  for (std::int32_t x : v)
    for (int k = 0; k < 4; ++k) s += static_cast<char>((static_cast<std::uint32_t>(x) >> (8 * k)) & 255);
  return s;
}
inline std::string be32(const std::vector<std::int32_t>& v) {
  std::string s;
  for (std::int32_t x : v)
    for (int k = 3; k >= 0; --k) s += static_cast<char>((static_cast<std::uint32_t>(x) >> (8 * k)) & 255);
  return s;
}
// Degrees to the stored values of the little-endian files.
inline std::int32_t lon_value(double d) { return static_cast<std::int32_t>(std::lround((d + 180) * 1000)); }
inline std::int32_t lat_value(double d) { return static_cast<std::int32_t>(std::lround((d + 90) * 1000)); }

using Points = std::vector<std::pair<double, double>>;

// A region file of one line through the points.
inline std::string region_line(const Points& pts) {
  std::vector<std::int32_t> v;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    v.push_back(lon_value(pts[i].first));
    v.push_back(lat_value(pts[i].second));
    if (i == 0) v.push_back(-3000);
    if (i == 1) v.push_back(-2000);
  }
  v.push_back(-9000);
  return le32(v);
}

// A polygon file: each polygon its identifier times 1000, -2000 and its points; the end code
// introduced by the identifier 0.
inline std::string polygon_file(const std::vector<std::pair<int, Points>>& polygons) {
  std::vector<std::int32_t> v;
  for (const auto& p : polygons) {
    v.push_back(p.first * 1000);
    v.push_back(-2000);
    for (const auto& q : p.second) {
      v.push_back(lon_value(q.first));
      v.push_back(lat_value(q.second));
    }
  }
  v.push_back(0);
  v.push_back(-9000);
  return le32(v);
}

// A square polygon of side 2 about (lon, lat).
inline Points square(double lon, double lat) {
  return {{lon - 1, lat - 1}, {lon + 1, lat - 1}, {lon + 1, lat + 1}, {lon - 1, lat + 1}};
}

// A shoreline polygon with a version-12 header.
inline std::string shore_polygon(int level, const Points& pts) {
  std::string s = be32({1, static_cast<std::int32_t>(pts.size()), 12 << 8 | level, 0, 0, 0, 0, 0, 0, 0, 0});
  for (const auto& p : pts)
    s += be32({static_cast<std::int32_t>(std::lround(p.first * 1e6)),
               static_cast<std::int32_t>(std::lround(p.second * 1e6))});
  return s;
}

class MapFolderPlot : public AxisPlot {
 protected:
  void SetUp() override {
    AxisPlot::SetUp();
    char tmpl[] = "/tmp/plk-mapdir-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    place();
  }
  void TearDown() override {
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
    AxisPlot::TearDown();
  }
  void place() {
    plk::call::mapdir(g, dir_.c_str());
    g->nxl = 1801, g->nyl = 901, g->nxa = 400, g->nya = 1600;
    g->inogr = 1;  // no axes: the trace holds the map data alone
  }
  // A new plot after pen() ended the last one.
  void restart() {
    std::remove("plakor.met");
    quiet_ = std::make_unique<CaptureStdout>();
    ::plkini();
    g = plk::qqgglb();
    place();
  }
  void write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    files_.push_back(path);
  }
  void open(const char* projection, real xa, real xe, real ya, real ye) {
    plk::call::projct(g, projection);
    plk::call::grafmp(g, xa, xe, xa, 30, ya, ye, ya, 30);
    ASSERT_EQ(g->nlev, 2);
  }
  std::vector<TraceEvent> pen() {
    plk::call::endgrf(g);
    return end_plot_pen();
  }
  // Where a geographic point lands, taken while the axis system is open.
  std::pair<real, real> at(real lon, real lat) {
    real x, y;
    plk::qqpos2(g, lon, lat, &x, &y);
    return {x, y};
  }
  static bool reached(const std::vector<TraceEvent>& ev, std::pair<real, real> p, TraceEvent::Kind kind) {
    for (const TraceEvent& e : ev)
      if (e.kind == kind && std::fabs(e.x - p.first) < 1.5 && std::fabs(e.y - p.second) < 1.5) return true;
    return false;
  }
  // Whether a drawn line passes through the box of the two corners (or a move lands in it).
  static bool inside(const std::vector<TraceEvent>& ev, std::pair<real, real> a, std::pair<real, real> b) {
    const double x0 = std::fmin(a.first, b.first), x1 = std::fmax(a.first, b.first);
    const double y0 = std::fmin(a.second, b.second), y1 = std::fmax(a.second, b.second);
    auto in = [&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    double px = 0, py = 0;
    for (const TraceEvent& e : ev) {
      if (in(e.x, e.y)) return true;
      if (e.kind == TraceEvent::kDraw) {
        // The segment clipped to the box (Liang-Barsky): something left means it crosses.
        double t0 = 0, t1 = 1;
        const double dx = e.x - px, dy = e.y - py;
        const double p[4] = {-dx, dx, -dy, dy}, q[4] = {px - x0, x1 - px, py - y0, y1 - py};
        bool crosses = true;
        for (int k = 0; k < 4 && crosses; ++k) {
          if (p[k] == 0) {
            crosses = q[k] >= 0;
          } else {
            const double t = q[k] / p[k];
            if (p[k] < 0) t0 = std::fmax(t0, t);
            else t1 = std::fmin(t1, t);
            crosses = t0 <= t1;
          }
        }
        if (crosses) return true;
      }
      px = e.x;
      py = e.y;
    }
    return false;
  }
  std::string dir_;
  std::vector<std::string> files_;
};

}  // namespace plk::test
