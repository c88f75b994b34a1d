// Geometry of the map pen: how a segment between two geographic points is cut into pieces that
// follow the projection, and the radial clipping of azimuthal maps. Pure functions of the record's
// projection fields; nothing is drawn here.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Radial clipping of two angular distances (radians) against the map radius xazird: 0 both
// inside, 1 one of them set to the radius, -1 both beyond it.
int aziclp(const G_PLAKOR* g, real* c1, real* c2);

// Number of one-degree steps of an interpolated segment: trunc of its length in degrees.
int interpolation_steps(real lon1, real lat1, real lon2, real lat2);

// The great circle from (lon1, lat1) to (lon2, lat2), degrees. Its m - 2 intermediate points lie
// at the fractions i / (m - 1), i = 1 .. m - 2, with m = trunc(d / 0.01), d the angular distance
// in radians; a segment with m <= 2 has none.
struct GreatCircle {
  double d = 0;          // angular distance, radians
  int m = 0;             // trunc(d / 0.01)
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;  // the two ends as unit vectors
  double start_lon = 0;  // degrees: intermediate longitudes are kept within 180 of it
  double fpi = 0;
  int intermediates() const { return m > 2 ? m - 2 : 0; }
  void point(int i, real* lon, real* lat) const;  // i = 1 .. intermediates()
};
GreatCircle great_circle(const G_PLAKOR* g, real lon1, real lat1, real lon2, real lat2);

}  // namespace plk
