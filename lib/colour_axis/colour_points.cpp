// Coloured cells at data points, the point test of the colour plots, the automatic cell size and
// the colour numbers that the colour bar scaling gives to the caller.
#include "colour_axis/colour_points.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "colour_axis/colour_scale.hpp"
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/contours.hpp"
#include "pen/areas.hpp"

namespace plk {

namespace {

// A number as printf's "%12.4e" writes it, without the locale.
void append_e12_4(char* out, std::size_t size, double v) {
  char num[40];
  const auto r = std::to_chars(num, num + sizeof num, v, std::chars_format::scientific, 4);
  const std::size_t len = static_cast<std::size_t>(r.ptr - num);
  std::size_t at = std::strlen(out);
  // Pads on the left to 12 characters without cutting a longer number: 3.5 gives "3.5000e+00", ten
  // characters, so two blanks go first. Both loops stop one short of size, which leaves room for
  // the final zero byte.
  for (std::size_t k = len; k < 12 && at + 1 < size; ++k) out[at++] = ' ';
  for (std::size_t k = 0; k < len && at + 1 < size; ++k) out[at++] = num[k];
  out[at] = 0;
}

// On a logarithmic axis the caller passes the log10 of the value, since xa and ya are then
// exponents. Plot y runs downward, so the y version subtracts where this one adds.
double to_plot_x(const G_PLAKOR* g, double x) { return (x - g->xa) * g->xdelta + g->xrel; }
double to_plot_y(const G_PLAKOR* g, double y) { return g->yrel - (y - g->ya) * g->ydelta; }

}  // namespace

int ckpkt2(G_PLAKOR* g, real x, real y) {
  // This test has to come first: comparisons with NaN are false, so the range test below would
  // return 0 for such a point. When both coordinates fail, x decides the result.
  if (std::isnan(x) || std::isnan(y)) {
    ++g->nnans;
    return std::isnan(x) ? 1 : 2;
  }
  const int result = x < g->xmin || x > g->xmax ? 1 : y < g->ymin || y > g->ymax ? 2 : 0;
  // nnouts grows only when the message is written as well; the return value is the same either
  // way.
  if (result != 0 && g->nchek == 1 && g->nunit != 0) {
    ++g->nnouts;
    char text[96] = "(";
    append_e12_4(text, sizeof text, x);
    std::strcat(text, " /");
    append_e12_4(text, sizeof text, y);
    std::strcat(text, ") out of axis scaling");
    qqerror(g, -1, text);
  }
  return result;
}

void rpoint(G_PLAKOR* g, real x, real y, real z, int nw, int nh) {
  // The test uses data units, so it runs before the logarithms, which then see only values within
  // the axis limits.
  if (ckpkt2(g, x, y) != 0) return;
  if (std::isnan(z)) {  // no colour for it: skipped and counted, as rpoint2 does
    ++g->nnans;
    return;
  }
  const int c = jqqclr(g, z);
  // With inobgd set to 1, cells in the lowest colour ncmin are not drawn, so what lies beneath
  // them stays visible.
  if (g->inobgd == 1 && c == g->ncmin) return;
  const double ux = g->ixlg[0] == 1 ? std::log10(static_cast<double>(x)) : x;
  const double uy = g->ixlg[1] == 1 ? std::log10(static_cast<double>(y)) : y;
  const double px = to_plot_x(g, ux), py = to_plot_y(g, uy);
  if (g->ishcrv == 2 && device_row(g->ndev).pixels()) {
    dpixel(g, static_cast<real>(px), static_cast<real>(py), c);
    return;
  }
  // Halving in floating point keeps odd sizes centred: px 100 with nw 5 spans 97.5 to 102.5.
  const double x1 = px - nw / 2.0, y1 = py - nh / 2.0;
  dbox(g, static_cast<real>(x1), static_cast<real>(y1), static_cast<real>(x1 + nw), static_cast<real>(y1 + nh), c);
}

// Unlike rpoint, the corners are not tested against the axis scaling.
void rpoint2(G_PLAKOR* g, real x1, real y1, real x2, real y2, real z) {
  if (std::isnan(z)) {
    ++g->nnans;
    return;
  }
  const int c = jqqclr(g, z);
  if (g->inobgd == 1 && c == g->ncmin) return;
  double ux1 = x1, ux2 = x2, uy1 = y1, uy2 = y2;
  if (g->ixlg[0] == 1) ux1 = std::log10(ux1), ux2 = std::log10(ux2);
  if (g->ixlg[1] == 1) uy1 = std::log10(uy1), uy2 = std::log10(uy2);
  const double px1 = to_plot_x(g, ux1), px2 = to_plot_x(g, ux2);
  const double py1 = to_plot_y(g, uy1), py2 = to_plot_y(g, uy2);
  // The corners may come in either order. The larger data y has the smaller plot y on an ascending
  // axis, so the ends are sorted after the conversion.
  dbox(g, static_cast<real>(std::fmin(px1, px2)), static_cast<real>(std::fmin(py1, py2)),
       static_cast<real>(std::fmax(px1, px2)), static_cast<real>(std::fmax(py1, py2)), c);
}

void gautrs(G_PLAKOR* g, int* nw, int* nh, int nx, int ny, int nxl, int nyl) {
  // (l - 1) / (c - 1) rounded up, at least 1; one unit more on files.
  auto size = [](int l, int c) {
    // A length of 2200 with 100 points gives 2199 / 99, that is 22 and a remainder, so 23. One
    // point or fewer divides by 1 instead of by zero or a negative number.
    const long long a = static_cast<long long>(l) - 1, b = c > 1 ? c - 1 : 1;
    const long long q = a / b + (a % b != 0 && a > 0 ? 1 : 0);
    return static_cast<int>(q < 1 ? 1 : q > 1000000 ? 1000000 : q);
  };
  *nw = size(nxl, nx);
  *nh = size(nyl, ny);
  if (!device_can(g, Ability::kInWindow)) ++*nw, ++*nh;
}

int nzposn(G_PLAKOR* g, real z) { return jqqclr(g, z); }

void colray(G_PLAKOR* g, const real* zray, int* ncray, int n) {
  if (n <= 0) return;
  if (!zray || !ncray) {
    warnin(g, 2);
    return;
  }
  // A NaN still gets a colour number here, the one colour_of picks for it, whereas rpoint and
  // rpoint2 skip such values.
  for (int i = 0; i < n; ++i) ncray[i] = jqqclr(g, zray[i]);
}

}  // namespace plk
