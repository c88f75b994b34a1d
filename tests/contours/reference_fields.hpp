// Reader of the committed reference grids and lines (tests/contours/reference/, written by
// make_contour_reference.py from contourpy), and the comparison of two sets of polylines.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/gate.hpp"

namespace plk::test {

struct Polyline {
  std::vector<double> x, y;
};

struct ReferenceField {
  std::string name;
  bool curvilinear = false;
  int n = 0, m = 0;                 // points along x and along y
  std::vector<real> x, y, z;        // x[n], y[m] or n x m matrices; z(i, j) at i * m + j
  std::vector<double> levels;
  std::vector<std::vector<Polyline>> lines;  // per level (grid_lines.txt)
  std::vector<double> band_areas;            // per band (grid_bands.txt)
};

inline std::string reference_path(const char* file) {
  return std::string(PLK_TEST_SOURCE) + "/contours/reference/" + file;
}

inline std::vector<ReferenceField> read_reference(const char* file) {
  std::vector<ReferenceField> out;
  std::ifstream in(reference_path(file));
  std::string line;
  auto numbers = [](std::istringstream& s, auto& v, std::size_t count) {
    v.clear();
    for (std::size_t k = 0; k < count; ++k) {
      std::string t;
      s >> t;
      v.push_back(static_cast<typename std::decay_t<decltype(v)>::value_type>(std::strtod(t.c_str(), nullptr)));
    }
  };
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string key;
    s >> key;
    if (key == "field") {
      out.emplace_back();
      std::string kind;
      s >> out.back().name >> kind >> out.back().n >> out.back().m;
      out.back().curvilinear = kind == "curv";
    } else if (key == "x" || key == "y" || key == "z") {
      ReferenceField& f = out.back();
      const std::size_t nm = static_cast<std::size_t>(f.n) * f.m;
      if (key == "x") numbers(s, f.x, f.curvilinear ? nm : f.n);
      if (key == "y") numbers(s, f.y, f.curvilinear ? nm : f.m);
      if (key == "z") numbers(s, f.z, nm);
    } else if (key == "levels") {
      std::size_t k;
      s >> k;
      numbers(s, out.back().levels, k);
    } else if (key == "level") {
      out.back().lines.emplace_back();
    } else if (key == "line") {
      std::size_t k;
      s >> k;
      std::vector<double> xy;
      numbers(s, xy, 2 * k);
      Polyline p;
      for (std::size_t q = 0; q < k; ++q) p.x.push_back(xy[2 * q]), p.y.push_back(xy[2 * q + 1]);
      out.back().lines.back().push_back(p);
    } else if (key == "band") {
      int k;
      std::string a;
      s >> k >> a;
      out.back().band_areas.push_back(std::strtod(a.c_str(), nullptr));
    }
  }
  return out;
}

// Points closer than tol to the previous one dropped; a closed line loses its repeated end.
inline Polyline normalised(const Polyline& p, double tol, bool* closed) {
  Polyline q;
  for (std::size_t k = 0; k < p.x.size(); ++k) {
    if (!q.x.empty() && std::fabs(p.x[k] - q.x.back()) <= tol && std::fabs(p.y[k] - q.y.back()) <= tol)
      continue;
    q.x.push_back(p.x[k]);
    q.y.push_back(p.y[k]);
  }
  *closed = q.x.size() > 2 && std::fabs(q.x.front() - q.x.back()) <= tol &&
            std::fabs(q.y.front() - q.y.back()) <= tol;
  if (*closed) q.x.pop_back(), q.y.pop_back();
  return q;
}

// Whether b is a, up to direction and (for closed lines) the starting point, within tol.
inline bool same_line(const Polyline& a, bool a_closed, const Polyline& b, bool b_closed, double tol) {
  const std::size_t n = a.x.size();
  if (a_closed != b_closed || b.x.size() != n || n == 0) return false;
  auto near = [&](std::size_t i, std::size_t j) {
    return std::fabs(a.x[i] - b.x[j]) <= tol && std::fabs(a.y[i] - b.y[j]) <= tol;
  };
  auto all_near = [&](auto index_of) {
    for (std::size_t k = 0; k < n; ++k)
      if (!near(k, index_of(k))) return false;
    return true;
  };
  if (!a_closed)
    return all_near([](std::size_t k) { return k; }) || all_near([n](std::size_t k) { return n - 1 - k; });
  for (std::size_t s = 0; s < n; ++s)
    if (all_near([s, n](std::size_t k) { return (s + k) % n; }) ||
        all_near([s, n](std::size_t k) { return (s + n - k) % n; }))
      return true;
  return false;
}

// Every line of `expected` in `got` and the other way round (one to one), within tol.
inline ::testing::AssertionResult same_lines(const std::vector<Polyline>& expected,
                                             const std::vector<Polyline>& got, double tol) {
  std::vector<Polyline> e, g;
  std::vector<bool> ec, gc;
  for (const Polyline& p : expected) {
    bool c;
    e.push_back(normalised(p, 1e-12, &c));
    ec.push_back(c);
  }
  for (const Polyline& p : got) {
    bool c;
    g.push_back(normalised(p, 1e-12, &c));
    gc.push_back(c);
  }
  if (e.size() != g.size())
    return ::testing::AssertionFailure() << e.size() << " lines expected, " << g.size() << " traced";
  std::vector<bool> used(g.size(), false);
  for (std::size_t k = 0; k < e.size(); ++k) {
    bool found = false;
    for (std::size_t q = 0; q < g.size() && !found; ++q)
      if (!used[q] && same_line(e[k], ec[k], g[q], gc[q], tol)) used[q] = found = true;
    if (!found)
      return ::testing::AssertionFailure()
             << "line " << k << " (" << e[k].x.size() << " points from " << e[k].x[0] << ", "
             << e[k].y[0] << (ec[k] ? ", closed" : "") << ") not traced";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace plk::test
