// One extra label, with an optional tick, at a chosen value of an axis of the current system: the
// lower or upper X axis, the left or right Y axis, or the colour axis beside the colour bar. The
// text is placed as the axis's own labels are (label distance, tick position, orientation and
// justification of that axis), so that it lines up with them.
#include <cmath>
#include <string_view>

#include "axes/axis_drawing.hpp"
#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "generated/bodies/separate_axes.hpp"
#include "generated/bodies/text.hpp"
#include "pen/pen_path.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

enum class LabelAxis { kBottom, kTop, kLeft, kRight, kColour };

// The axis a text names: "XTOP", "YRIG" and "YLEF" on their first four characters, else X, Y or Z
// by the keyword rule. False after warning 2.
bool label_axis(G_PLAKOR* g, const char* cax, LabelAxis* axis) {
  char key[5];
  qqkey4(cax, key);
  const std::string_view k(key, 4);
  if (k == "XTOP") return *axis = LabelAxis::kTop, true;
  if (k == "YRIG" || k == "YLEF") return *axis = LabelAxis::kRight, true;
  switch (jqqind(g, "X   +Y   +Z   ", 3, cax)) {
    case 1: return *axis = LabelAxis::kBottom, true;
    case 2: return *axis = LabelAxis::kLeft, true;
    case 3: return *axis = LabelAxis::kColour, true;
    default: return false;
  }
}

// The power of ten of a logarithmic axis's stored exponent, else the limit itself.
real axis_limit(const G_PLAKOR* g, real limit, int i) {
  return g->ixlg[i] == 1 ? static_cast<real>(std::pow(10.0, static_cast<double>(limit))) : limit;
}

// The point of the colour axis at value v, along the colour bar as the colour axis system places it.
void colour_anchor(G_PLAKOR* g, real v, double* px, double* py) {
  const double z = g->ixlg[2] == 1 ? std::log10(static_cast<double>(v)) : static_cast<double>(v);
  const double t = (z - g->za) * (g->nzl - 1) / (static_cast<double>(g->ze) - g->za);
  const int base_y = g->nya - g->nvfy, base_x = g->nxa + g->nvfx;
  switch (g->iposbr) {
    case 1: *px = g->nxa - jqqdist(g, 3) + g->nvfx - g->nzzb - g->nzb; break;
    case 2: *px = g->nxa + g->nxl + g->nvfx + jqqdist(g, 1) + g->nzb + g->nzzb; break;
    case 3: *py = g->nya - g->nvfy + g->nzzb + g->nzb + jqqdist(g, 0); break;
    case 4: *py = g->nya - g->nvfy - g->nyl - g->nzzb - g->nzb - jqqdist(g, 2); break;
    default: *px = g->nxa + g->nxl + g->nvfx + g->nzzb + g->nzb; break;
  }
  if (g->iposbr <= 2) {
    *py = g->ijusbr == 0   ? base_y - t
          : g->ijusbr == 2 ? base_y + (g->nzl - g->nyl) - t
                           : base_y - (g->nyl - g->nzl) / 2 - t;
  } else {
    *px = g->ijusbr == 0   ? base_x + t
          : g->ijusbr == 2 ? base_x + (g->nxl - g->nzl) + t
                           : base_x + (g->nxl - g->nzl) / 2 + t;
  }
}

// The position and angle of the label text of length e beside the anchor (px, py) at distance d;
// m is the widest regular label of the axis, h the character height.
struct TextPlace {
  double x, y;
  int angle;
};

TextPlace text_place(bool horizontal, bool vertical_text, bool negative, int jus, bool reversed_names, double px,
                     double py, double d, double e, double m, double h) {
  constexpr int kLeft = 1, kOutward = 3, kInward = 4;
  if (horizontal) {
    if (!vertical_text) return {px - e / 2, negative ? py + d - h : py + d, 0};
    if (!negative) return {px - h / 2, (jus == kLeft || jus == kOutward) ? py + d + m : py + d + e, 90};
    return {px - h / 2, (jus == kLeft || jus == kInward) ? py + d : py + d - m + e, 90};
  }
  if (!vertical_text) {
    if (!negative) return {(jus == kLeft || jus == kInward) ? px + d : px + d + m - e, py - h / 2, 0};
    return {(jus == kLeft || jus == kOutward) ? px + d - m : px + d - e, py - h / 2, 0};
  }
  if (negative) return {px + d - h, py + e / 2, 90};
  if (reversed_names) return {px + d, py + e / 2, 90};
  return {px + d + h, py - e / 2, 270};
}

}  // namespace

void addlab(G_PLAKOR* g, const char* cstr, real v, int itic, const char* cax) {
  if (g->igraf == 3) {
    qqerror(g, 101, "Additional labels for graf3d are not supported");
    return;
  }
  if (!cstr || !cax) return warnin(g, 2);
  LabelAxis axis;
  if (!label_axis(g, cax, &axis)) return;
  if (axis == LabelAxis::kColour && g->nlev != 3) return warni1(g, 3, g->nlev);

  const int i = axis == LabelAxis::kColour ? 2 : (axis == LabelAxis::kBottom || axis == LabelAxis::kTop) ? 0 : 1;
  const bool horizontal = i == 0 || (i == 2 && g->iposbr > 2);
  const bool negative = axis == LabelAxis::kTop || axis == LabelAxis::kLeft ||
                        (axis == LabelAxis::kColour && (g->iposbr == 1 || g->iposbr == 4));
  const AxisSide side(g, i, negative ? 1 : 0);

  double ax = 0, ay = 0;
  if (axis == LabelAxis::kColour) {
    colour_anchor(g, v, &ax, &ay);
  } else {
    real px, py;
    if (i == 0)
      qqpos2(g, v, axis_limit(g, axis == LabelAxis::kTop ? g->ye : g->ya, 1), &px, &py);
    else
      qqpos2(g, axis_limit(g, axis == LabelAxis::kRight ? g->xe : g->xa, 0), v, &px, &py);
    ax = px, ay = py;
  }
  const int px = plot_int(static_cast<real>(ax + 0.5)), py = plot_int(static_cast<real>(ay + 0.5));

  const int centred = g->nrvx[i] == 2;
  if (itic != 0) {
    // Option 1 is a major tick (ntic2), any other a minor one (ntic1), both signed by settic.
    const int len = itic == 1 ? g->ntic2 : g->ntic1;
    const int from = centred ? -len / 2 : 0;
    if (horizontal)
      lineqq(g, px, py + from, px, py + from + len);
    else
      lineqq(g, px + from, py, px + from + len, py);
  }

  // The label distance of the axis's own labels: beyond the major ticks on the label side, half
  // of them for centred ticks.
  double d = g->nnumx[i];
  if (g->nrvx[i] == 0) d += g->ntic2;
  if (centred) d += g->ntic2 / 2;
  const int e = nlmess(g, cstr), h = g->nhchar;
  const int m = i == 0   ? maxnuy(g, g->xe, g->xorig, g->xstep, 1)
                : i == 1 ? maxnuy(g, g->ye, g->yorig, g->ystep, 2)
                         : maxnuy(g, g->ze, g->zorig, g->zstep, 3);
  const TextPlace t = text_place(horizontal, g->ixlabt[i] == 1, negative, g->ixljus[i], g->irvnam == 1, px, py, d, e,
                                 m, h);
  dtext(g, cstr, plot_int(static_cast<real>(t.x)), plot_int(static_cast<real>(t.y)), t.angle, h);
}

}  // namespace plk
