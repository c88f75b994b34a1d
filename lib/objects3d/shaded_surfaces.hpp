// The shaded surfaces' facet normal, which every shaded object shares.
#pragma once

namespace plk {

// Unit normal (P1 - P0) x (P2 - P1) of three box points, negated for any pass but 0; a normal of
// length 1e-35 or less (a degenerate triangle) is returned as computed.
void qqgnvc(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
            double* nx, double* ny, double* nz, int pass);

}  // namespace plk
