// Map projections against PROJ's proj, great circles against PROJ's geod (reference numbers made
// by tools/projref/make_projection_refs.py), and the projections' own edge cases.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/map_segments.hpp"
#include "support/record.hpp"
#include "projections/projections.hpp"

namespace plk {
namespace {

struct ProjCase {
  const char* name;
  int code;
  double xm;            // central meridian of cylindrical, elliptic and conic maps
  double xpol, ypol;    // centre of azimuthal maps
  double par1, par2;    // standard parallels of conic maps (latitudes)
  int south;            // conic map south of the equator
  const char* proj;
  int first, count;
};
struct ProjPoint {
  double lon, lat, x, y;
};
struct GeodCase {
  double lon1, lat1, lon2, lat2, d;
  int m, first, count;
};
struct GeodPoint {
  double lon, lat;
};
#include "maps/projection_refs.inc"

using Record = test::OwnRecord;

// A conic projection with standard parallels lat1, lat2 (degrees), constants not yet computed.
void set_cone(G_PLAKOR* g, int code, real lat1, real lat2) {
  g->iprojt = code;
  g->y1lat = poldis(g, lat1) * g->fpi;
  g->y2lat = poldis(g, lat2) * g->fpi;
  g->iltopt = 0;
}

// A projected point in PROJ's frame: x east, y north, unit sphere. Conic maps give their y
// measured from the cone's apex (PROJ puts its origin elsewhere on the central meridian, so the
// test compares conic y values as differences to a reference point).
void project(G_PLAKOR* g, const ProjCase& c, double lon, double lat, double* x, double* y) {
  real u, v;
  if (c.code < 20) {
    u = static_cast<real>(lon - c.xm), v = static_cast<real>(lat);
    if (c.code < 10) {
      cylprj(g, &u, &v);
    } else {
      ellprj(g, &u, &v);
    }
    *x = u, *y = v;
  } else if (c.code < 30) {
    double d = lon - c.xm;
    if (d < -180) {
      d += 360;
    } else if (d > 180) {
      d -= 360;
    }
    u = static_cast<real>(d), v = static_cast<real>(lat);
    conprj(g, &u, &v);
    *x = v * std::sin(static_cast<double>(u));
    *y = -v * std::cos(static_cast<double>(u));
    if (c.south) *y = -*y;
  } else {
    u = static_cast<real>(lon), v = static_cast<real>(lat);
    azipxy(g, &u, &v);
    const double r = aziprj(g, v);
    *x = r * std::cos(static_cast<double>(u));
    *y = r * std::sin(static_cast<double>(u));
  }
}

void setup(G_PLAKOR* g, const ProjCase& c) {
  g->iprojt = c.code;
  g->xpol = static_cast<real>(c.xpol);
  g->ypol = static_cast<real>(c.ypol);
  g->ipolds = c.south;
  g->iltopt = 0;  // as the map scaling leaves it: the cone's constants follow at the first point
  g->y1lat = poldis(g, static_cast<real>(c.par1)) * g->fpi;
  g->y2lat = poldis(g, static_cast<real>(c.par2)) * g->fpi;
}

TEST(MapProjections, AgreeWithProj) {
  for (const ProjCase& c : kProjCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.proj);
    Record r;
    setup(r.g, c);
    ASSERT_GT(c.count, 60);
    const ProjPoint& ref0 = kProjPoints[c.first];
    double x0 = 0, y0 = 0;
    project(r.g, c, ref0.lon, ref0.lat, &x0, &y0);
    for (int i = c.first; i < c.first + c.count; ++i) {
      const ProjPoint& p = kProjPoints[i];
      double x, y;
      project(r.g, c, p.lon, p.lat, &x, &y);
      double px = p.x, py = p.y;
      if (c.code >= 20 && c.code < 30) {
        y -= y0;
        py -= ref0.y;
      }
      const double tol = 1e-6 * std::max(1.0, std::hypot(px, py));
      EXPECT_NEAR(x, px, tol) << "lon " << p.lon << " lat " << p.lat;
      EXPECT_NEAR(y, py, tol) << "lon " << p.lon << " lat " << p.lat;
    }
    if (c.code >= 20 && c.code < 30) {
      EXPECT_EQ(r.g->iltopt, c.par1 == c.par2 ? 1 : 2);
    }
  }
}

TEST(MapProjections, GreatCirclesAgreeWithGeod) {
  Record r;
  for (const GeodCase& c : kGeodCases) {
    SCOPED_TRACE(testing::Message() << c.lon1 << "," << c.lat1 << " to " << c.lon2 << "," << c.lat2);
    const GreatCircle gc = great_circle(r.g, static_cast<real>(c.lon1), static_cast<real>(c.lat1),
                                        static_cast<real>(c.lon2), static_cast<real>(c.lat2));
    EXPECT_NEAR(gc.d, c.d, 1e-6 * c.d);
    EXPECT_EQ(gc.m, c.m);
    ASSERT_EQ(gc.intermediates(), c.count);
    for (int i = 1; i <= gc.intermediates(); ++i) {
      real lon, lat;
      gc.point(i, &lon, &lat);
      const GeodPoint& p = kGeodPoints[c.first + i - 1];
      EXPECT_NEAR(lat, p.lat, 1e-6 / r.g->fpi) << "point " << i;
      const double dlon = std::remainder(lon - p.lon, 360.0);
      EXPECT_NEAR(dlon * std::cos(p.lat * r.g->fpi), 0, 1e-6 / r.g->fpi) << "point " << i;
      // Longitudes stay within 180 degrees of the start, across the date line too.
      EXPECT_LE(std::fabs(lon - c.lon1), 180) << "point " << i;
    }
  }
}

// One projected pair, by code.
struct Pair {
  real u, v;
};
Pair cyl(G_PLAKOR* g, int code, real u, real v) {
  g->iprojt = code;
  cylprj(g, &u, &v);
  return {u, v};
}
Pair ell(G_PLAKOR* g, int code, real u, real v) {
  g->iprojt = code;
  ellprj(g, &u, &v);
  return {u, v};
}

TEST(MapProjections, CylindricalEdges) {
  Record r;
  G_PLAKOR* g = r.g;
  // The poles themselves project as 89.99; nearby latitudes are left alone.
  const real pole = cyl(g, prj::MERC, 0, 90).v;
  EXPECT_NEAR(pole, std::log(std::tan((89.99 / 2 + 45) * g->fpi)), 1e-5);
  EXPECT_NEAR(cyl(g, prj::MERC, 0, -90).v, std::log(std::tan((-89.99 / 2 + 45) * g->fpi)), 1e-5);
  EXPECT_GT(cyl(g, prj::MERC, 0, static_cast<real>(89.999)).v, cyl(g, prj::MERC, 0, 90).v);
  EXPECT_TRUE(std::isfinite(cyl(g, prj::MERC, 0, 90).v));
  // EXAC, CORR, UTM and OBLI: longitude in radians, latitude kept in degrees.
  for (int code : {prj::EXAC, prj::CORR, prj::UTM, prj::OBLI}) {
    const Pair p = cyl(g, code, 90, 45);
    EXPECT_NEAR(p.u, 90 * g->fpi, 1e-6) << code;
    EXPECT_EQ(p.v, 45) << code;
  }
  EXPECT_NEAR(cyl(g, prj::CYLI, 180, 90).v, g->fpi * 90, 1e-6);
}

TEST(MapProjections, EllipticEdges) {
  Record r;
  G_PLAKOR* g = r.g;
  for (int code : {prj::AITO, prj::HAMM, prj::WINK}) {
    const Pair o = ell(g, code, 0, 0);
    EXPECT_EQ(o.u, 0) << code;
    EXPECT_EQ(o.v, 0) << code;
    const Pair w = ell(g, code, -30, 20), e = ell(g, code, 30, 20);
    EXPECT_LT(w.u, 0) << code;
    EXPECT_NEAR(w.u, -e.u, 1e-6) << code;
    EXPECT_NEAR(w.v, e.v, 1e-6) << code;
    // The whole globe edge stays finite.
    const Pair rim = ell(g, code, 180, 0);
    EXPECT_TRUE(std::isfinite(rim.u) && std::isfinite(rim.v)) << code;
  }
  // MOLL and ELLI: degrees in, degrees out.
  for (int code : {prj::MOLL, prj::ELLI}) {
    const Pair p = ell(g, code, -120, 33);
    EXPECT_EQ(p.u, -120);
    EXPECT_EQ(p.v, 33);
  }
}

TEST(MapProjections, ConicConstantsOncePerScaling) {
  Record r;
  G_PLAKOR* g = r.g;
  set_cone(g, prj::CONF, 15, 45);
  real u = 10, v = 30;
  conprj(g, &u, &v);
  EXPECT_EQ(g->iltopt, 2);
  const real n = g->conprj.a3;
  // Later points reuse the constants even when the parallels change under them.
  g->y2lat = g->y1lat;
  u = 10, v = 30;
  conprj(g, &u, &v);
  EXPECT_EQ(g->conprj.a3, n);
  EXPECT_EQ(g->iltopt, 2);
  // The far pole is held at 179.99 degrees of polar distance: finite.
  u = 0, v = -90;
  conprj(g, &u, &v);
  EXPECT_TRUE(std::isfinite(v));
  // POLY: the polar distance in radians, the longitude unscaled.
  g->iprojt = prj::POLY;
  u = 90, v = 30;
  conprj(g, &u, &v);
  EXPECT_NEAR(u, 90 * g->fpi, 1e-6);
  EXPECT_NEAR(v, 60 * g->fpi, 1e-6);
  g->ipolds = 1;
  u = 0, v = -60;
  conprj(g, &u, &v);
  EXPECT_NEAR(v, 30 * g->fpi, 1e-6);
}

// Albers with two standard parallels is equal-area: the area between two parallels over a
// longitude span equals that on the sphere, and the scale along both standard parallels is 1.
TEST(MapProjections, AlbersTwoParallelsIsEqualArea) {
  Record r;
  G_PLAKOR* g = r.g;
  set_cone(g, prj::ALBE, 20, 60);
  auto radius = [g](real lat) {
    real u = 0, v = lat;
    conprj(g, &u, &v);
    return static_cast<double>(v);
  };
  radius(0);  // the constants are computed at the first point
  const double n = g->conprj.a2;
  for (double lat : {20.0, 60.0}) {
    // Along a standard parallel the map length n * lambda * rho equals cos(lat) * lambda.
    EXPECT_NEAR(n * radius(static_cast<real>(lat)), std::cos(lat * g->fpi), 1e-6) << lat;
  }
  // Sector area between 30 and 50 degrees north, per radian of longitude.
  const double r1 = radius(30), r2 = radius(50);
  const double map_area = n * (r1 * r1 - r2 * r2) / 2;
  const double sphere_area = std::sin(50 * g->fpi) - std::sin(30 * g->fpi);
  EXPECT_NEAR(map_area, sphere_area, 1e-6);
}

TEST(MapProjections, AzimuthalEdges) {
  Record r;
  G_PLAKOR* g = r.g;
  g->xpol = 10;
  g->ypol = 30;
  // Longitudes beyond +-180 (data in 0..360) land where their equivalents do.
  for (real lon : {200.0, 250.0, 350.0, -170.0}) {
    real u1 = lon, v1 = 20, u2 = lon > 180 ? lon - 360 : lon + 360, v2 = 20;
    azipxy(g, &u1, &v1);
    azipxy(g, &u2, &v2);
    EXPECT_NEAR(std::cos(u1), std::cos(u2), 1e-6) << lon;
    EXPECT_NEAR(std::sin(u1), std::sin(u2), 1e-6) << lon;
    EXPECT_NEAR(v1, v2, 1e-6) << lon;
  }
  // East of the centre points go to the right of it, west ones to the left.
  real u = 40, v = 30;
  azipxy(g, &u, &v);
  EXPECT_GT(std::cos(u), 0);
  u = -20, v = 30;
  azipxy(g, &u, &v);
  EXPECT_LT(std::cos(u), 0);
  // The centre itself: distance 0.
  u = 10, v = 30;
  azipxy(g, &u, &v);
  EXPECT_EQ(v, 0);
  // ORTH continues outward beyond the horizon: 2 - sin c.
  g->iprojt = prj::ORTH;
  const real c = 120 * g->fpi;
  EXPECT_NEAR(aziprj(g, c), 2 - std::sin(c), 1e-6);
  EXPECT_GT(aziprj(g, c), 1);
  EXPECT_NEAR(aziprj(g, 60 * g->fpi), std::sin(60 * g->fpi), 1e-6);
  g->iprojt = prj::AZIM;
  EXPECT_EQ(aziprj(g, c), c);
  g->iprojt = prj::MYPR;
  EXPECT_EQ(aziprj(g, c), 0);
}

TEST(MapProjections, ProjectionByFamily) {
  Record r;
  G_PLAKOR* g = r.g;
  EXPECT_EQ(projection_code(1), prj::CYLI);
  EXPECT_EQ(projection_code(5), prj::UTM);
  EXPECT_EQ(projection_code(13), prj::ELLI);
  EXPECT_EQ(projection_code(14), prj::CONF);
  EXPECT_EQ(projection_code(23), prj::MYPR);
  EXPECT_EQ(projection_code(24), -1);
  // Azimuthal: (direction, radius); user projection: unchanged.
  g->iprojt = prj::LAMB;
  real u = 90, v = 0;
  pktprj(g, &u, &v);
  EXPECT_NEAR(v, 2 * std::sin(45 * g->fpi), 1e-6);
  g->iprojt = prj::MYPR;
  u = 12, v = 34;
  pktprj(g, &u, &v);
  EXPECT_EQ(u, 12);
  EXPECT_EQ(v, 34);
}

}  // namespace
}  // namespace plk
