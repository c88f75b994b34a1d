// Map projections of the geographic axis system: the projection codes and their families, and
// the forward projections of one longitude/latitude pair, worked in place. Angles come in degrees
// and are turned into radians through the record's degree factor; the projected values are in
// the units that the map scaling multiplies by ydelta.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Projection codes, as projct stores them in iprojt.
namespace prj {
enum Code : int {
  CYLI = 0, MERC = 1, EXAC = 2, CORR = 3, UTM = 4, OBLI = 5, EQUA = 6,
  MOLL = 10, AITO = 11, HAMM = 12, WINK = 13, SANS = 14, ELLI = 15,
  CONF = 20, ALBE = 21, POLY = 22, CONI = 23,
  GNOM = 30, ORTH = 31, STER = 32, AZIM = 33, LAMB = 34,
  MYPR = 100
};
}  // namespace prj

// The keyword list of projct (23 entries) and the code of each entry (1-based index).
extern const char kProjectionKeywords[];
constexpr int kProjectionCount = 23;
int projection_code(int index);

// Families go by ranges of the code.
inline bool cylindrical_map(int k) { return k >= 0 && k < 10; }
inline bool elliptic_map(int k) { return k >= 10 && k < 20; }
inline bool conic_map(int k) { return k >= 20 && k < 30; }
inline bool azimuthal_map(int k) { return k >= 30 && k < 40; }

// An argument of acos or asin held to [-1, 1].
inline double clamp1(double x) { return x > 1 ? 1 : x < -1 ? -1 : x; }

// Polar distance in degrees of a latitude: from the north pole, or from the south pole when the
// conic map lies south of the equator (ipolds 1).
real poldis(const G_PLAKOR* g, real lat);

// Cylindrical codes: longitude to radians, latitude by the code.
void cylprj(const G_PLAKOR* g, real* u, real* v);
// Elliptic codes.
void ellprj(const G_PLAKOR* g, real* u, real* v);
// Conic codes: relative longitude and latitude to the plot angle (radians) and the radius. The
// constants of the cone are computed at the first call after the scaling (iltopt 0) and kept.
void conprj(G_PLAKOR* g, real* u, real* v);
// Azimuthal codes: longitude and latitude to the direction angle and the angular distance about
// the centre (xpol, ypol), both in radians; aziprj gives the radial distance of an angular one.
void azipxy(const G_PLAKOR* g, real* u, real* v);
real aziprj(const G_PLAKOR* g, real c);
// By family: the pair as the family routine gives it; azimuthal codes give (direction, radius).
void pktprj(G_PLAKOR* g, real* u, real* v);

}  // namespace plk
