// The exact evaluations of the plane tests (see plane_predicates.hpp), reached only when the
// double result lies within its rounding bound.
#include "objects3d/plane_predicates.hpp"

namespace plk::plane::detail {

namespace {

// u * v - w * x of four exact differences.
Expansion<16> cross(const Expansion<2>& u, const Expansion<2>& v, const Expansion<2>& w, const Expansion<2>& x) {
  return add<16>(multiply<8>(u, v), negate(multiply<8>(w, x)));
}

}  // namespace

int orient_exact(const double* a, const double* b, const double* c) {
  return sign(cross(difference(a[0], c[0]), difference(b[1], c[1]), difference(a[1], c[1]), difference(b[0], c[0])));
}

int incircle_exact(const double* a, const double* b, const double* c, const double* d) {
  const Expansion<2> adx = difference(a[0], d[0]), ady = difference(a[1], d[1]);
  const Expansion<2> bdx = difference(b[0], d[0]), bdy = difference(b[1], d[1]);
  const Expansion<2> cdx = difference(c[0], d[0]), cdy = difference(c[1], d[1]);
  const Expansion<16> la = add<16>(multiply<8>(adx, adx), multiply<8>(ady, ady));
  const Expansion<16> lb = add<16>(multiply<8>(bdx, bdx), multiply<8>(bdy, bdy));
  const Expansion<16> lc = add<16>(multiply<8>(cdx, cdx), multiply<8>(cdy, cdy));
  const Expansion<512> ta = multiply<512>(la, cross(bdx, cdy, cdx, bdy));
  const Expansion<512> tb = multiply<512>(lb, cross(cdx, ady, adx, cdy));
  const Expansion<512> tc = multiply<512>(lc, cross(adx, bdy, bdx, ady));
  return sign(add<1536>(add<1024>(ta, tb), tc));
}

}  // namespace plk::plane::detail
