// Small numeric routines shared across the library.
#pragma once
#include "core/gate.hpp"

namespace plk {

int nintqq(real x);                    // rounds halves away from zero
// A real plot coordinate as an int plot coordinate: truncated toward zero (callers add 0.5 where
// they round), held within -1,000,000 .. 1,000,000, the range of the user-to-plot transform; NaN
// gives 0. Every real that becomes an integer plot coordinate goes through it.
int plot_int(real v);
real amin1(real a, real b);
int jqqmax(const int* a, int n);
int jqqmin(const int* a, int n);
real qqmaxf(const real* a, int n);
real qqminf(const real* a, int n);
int jindex(const char* s, const char* t);  // 1-based position of t in s, 0 when absent
real qqang1(real degrees);                 // degrees to radians
real qqang2(real radians);                 // into -0.00001 .. 2 pi + 0.00001
void trfro2(real* x, real* y, int n, real s, real c);
int qqcut2(const real* x1, const real* y1, const real* x2, const real* y2, real* xs, real* ys);
int jqqyvl(const G_PLAKOR* g, int y);      // page-origin flip of a y value
real jqqyvl_real(const G_PLAKOR* g, real y);  // the same flip of a real plot y
int jqquni(const G_PLAKOR* g, int v);      // tenths of a millimetre to plot units
int jqqdat(G_PLAKOR* g, int day, int month, int year);
int jqqyea(int year);                      // 1 for a Gregorian leap year

// Single-precision constants that keep their single-precision value in both builds.
constexpr float kPiFloat = 3.1415927f;

}  // namespace plk
