// Pie charts: one segment per value inside a hidden axis system, flat or as an elliptical disc
// with a visible wall, each segment in the colour and pattern of a cyclic slot, optionally moved
// out, with a label box inside the segment or outside with a label line. The application's hooks
// mypie (in the Fortran builds), usrpie and the routine registered by piecbk may change each
// segment before it is drawn.
#include <cmath>
#include <cstdlib>

#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "pen/ellipse.hpp"
#include "generated/bodies/axes.hpp"
#include "generated/bodies/figures.hpp"
#include "generated/bodies/fortran_only.hpp"
#include "generated/bodies/graphs.hpp"
#include "generated/bodies/lines.hpp"
#include "graphs/pie_parts.hpp"
#include "pen/areas.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "figures/arrow.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr int kSlots = 30;
constexpr int kSolidPattern = 16;

int trunc_int(double v) { return plot_int(static_cast<real>(v)); }

// An angle in degrees reduced into 0 .. 360 for the side tests of the labels.
double reduced(double m) {
  m = std::fmod(m, 360.0);
  return m < 0 ? m + 360 : m;
}

// Distance in degrees of m (reduced) from the nearest of 0, 180 and 360.
double off_horizontal(double m) {
  const double a = std::fabs(m), b = std::fabs(m - 180), c = std::fabs(m - 360);
  return a < b ? (a < c ? a : c) : (b < c ? b : c);
}

// What the hooks made of a segment: radius, offset, label offsets, the draw and label flags and
// the direction of the move; kept for the second pass of a three-dimensional pie.
struct SegmentHooks {
  int r, o, lx, ly, draw, label;
  real angle;
};

// The arrays of a three-dimensional pie: start and end angles, the drawing order and the hooks'
// values of each segment.
struct PieArrays {
  double* start = nullptr;
  double* end = nullptr;
  SegmentHooks* hooks = nullptr;
  int* order = nullptr;
  void* block = nullptr;
  ~PieArrays() { std::free(block); }
};

// One pass over a segment's outline and, for 3-D pies, its wall and radial faces.
struct SegmentShape {
  int x, y, rx, ry, wall;
  double a, b;
  bool whole, three_d, moved;
};

// The faces of a segment: its top (the sector of the ellipse), or the wall below its rim with
// the radial faces of a moved segment.
enum class Faces { kTop, kWalls };

void draw_faces(G_PLAKOR* g, const SegmentShape& s, Faces faces, int wall_colour) {
  if (faces == Faces::kTop) {
    if (s.whole || s.b - s.a > 0.1) elpsln(g, s.x, s.y, s.rx, s.ry, s.a, s.b, 0, 1, 1);
    return;
  }
  if (!s.three_d) return;
  const double b = s.b > 360 ? s.b - 360 : s.b, a = s.a;
  double w1 = 0, w2 = 0;
  if (s.whole) {
    w1 = 180, w2 = 360;
  } else if (s.b - s.a < 0.1) {
    return;
  } else if (a > 180) {
    w1 = a, w2 = b > 180 && b > a ? b : 360;
  } else if (b > 180) {
    w1 = 180, w2 = b;
  }
  const int colour = g->ncolr;
  if (wall_colour != -1) qqsclr(g, wall_colour);
  if (w2 > w1) qqpie1(g, s.x, s.y, s.rx, s.ry, s.wall, w1, w2);
  if (s.moved) qqpie2(g, s.x, s.y, s.rx, s.ry, s.wall, a, b);
  if (g->ncolr != colour) qqsclr(g, colour);
}

// A pattern lets what lies behind it show through: the faces of a 3-D pie are first filled in
// the background colour, so that they cover the faces further back.
void cover_behind(G_PLAKOR* g, const SegmentShape& s, Faces faces) {
  if (!s.three_d || g->nshd == kSolidPattern) return;
  const int colour = g->ncolr, pattern = g->nshd, outline = g->ilinsh;
  qqshdpat(g, kSolidPattern);
  qqsclr(g, g->nbgclr);
  g->ilinsh = 0;
  draw_faces(g, s, faces, -1);
  g->ilinsh = outline;
  qqshdpat(g, pattern);
  qqsclr(g, colour);
}

// The faces filled, then, for 3-D pies and with a border colour, outlined in the border colour.
void paint_faces(G_PLAKOR* g, const SegmentShape& s, Faces faces, int wall_colour) {
  const bool border = s.three_d || g->ipiec3 != -1;
  const int outline = g->ilinsh;
  if (border) g->ilinsh = 0;
  draw_faces(g, s, faces, wall_colour);
  g->ilinsh = outline;
  if (!border) return;
  const int colour = g->ncolr, fill = g->itypsh;
  if (g->ipiec3 != -1)
    qqsclr(g, g->ipiec3);
  else
    call::color(g, "FORE");
  g->ilinsh = 1;
  g->itypsh = 0;
  draw_faces(g, s, faces, -1);
  g->ilinsh = outline;
  g->itypsh = fill;
  if (g->ncolr != colour) qqsclr(g, colour);
}

void qqpie0(G_PLAKOR* g, const char* cbuf, int nlin, const real* values, int n, double sum) {
  const int cx = g->nxa + g->nxl / 2, cy = g->nya - g->nyl / 2;
  const int R = (g->nxl < g->nyl ? g->nxl : g->nyl) / 2;
  const int g1 = trunc_int(g->xpief1 * 80 + 0.5), g2 = trunc_int(g->xpief2 * 80 + 0.5);
  const int e = nintqq(static_cast<real>(R * 8.0 / 100));  // in double: R may be near the int limit
  const bool three_d = g->ipietp == 1;
  const double w = g->xpiea3, w2 = w > 45 ? 90 - w : w;
  const int ry3 = trunc_int(R * (std::sqrt(w / 90) + w2 / 500));
  const int wall = trunc_int(R * g->xpief3);
  const int start_colour = g->ncolr, start_pattern = g->nshd;
  const bool labels = nlin >= 1 || g->idtpie >= 1;

  PieArrays arr;
  if (three_d) {
    arr.block = std::malloc((2 * sizeof(double) + sizeof(SegmentHooks) + sizeof(int)) * static_cast<std::size_t>(n));
    if (!arr.block) {
      warnin(g, 53);
      return;
    }
    arr.start = static_cast<double*>(arr.block);
    arr.end = arr.start + n;
    arr.hooks = reinterpret_cast<SegmentHooks*>(arr.end + n);
    arr.order = reinterpret_cast<int*>(arr.hooks + n);
    if (!qqpie3(g, values, n, sum, R, ry3 > 0 ? ry3 : 1, arr.start, arr.end, arr.order)) return;
  }
  int wmax = 0;
  if (g->ipspie == 2 && labels)
    for (int i = 0; i < n; ++i) {
      const double v = std::fabs(static_cast<double>(values[i]));
      int bw, bh;
      boxsiz(g, {cbuf, nlin, i + 1, static_cast<real>(v), static_cast<real>(100 * v / sum)}, &bw, &bh);
      if (bw > wmax) wmax = bw;
    }

  // A three-dimensional pie is drawn in two passes, each from the back to the front: the walls
  // and radial faces of every segment, then the tops with their labels, which lie above every
  // wall. The hooks are asked once per segment, in the first pass.
  for (int pass = 0; pass < (three_d ? 2 : 1); ++pass) {
    const Faces faces = three_d && pass == 0 ? Faces::kWalls : Faces::kTop;
    double next = 360 - std::fabs(static_cast<double>(values[0])) * 180 / sum + g->xpiero;
    for (int step = 0; step < n; ++step) {
      const int i = three_d ? arr.order[step] : step;
      const int seg = i + 1;
      const double v = values[i], av = std::fabs(v);
      double a, b;
      if (three_d) {
        a = arr.start[i];
        b = arr.end[i];
      } else {
        a = next;
        b = a + av * 360 / sum;
      }
      const real percent = static_cast<real>(100 * av / sum);
      int k = seg % kSlots;
      if (k == 0) k = kSlots;
      if (g->icnpie == 1 || g->icnpie == 3)
        qqsclr(g, g->ncclr[k - 1]);
      else if (g->npiec1 > 0)
        qqsclr(g, g->ipiec1[k - 1] == -1 ? start_colour : g->ipiec1[k - 1]);
      if (g->icnpie == 2 || g->icnpie == 3) qqshdpat(g, g->ncpat[k - 1]);

      const bool whole = n == 1 || std::fabs(b - a) > 359.999;
      const double h = (b - a) / 2, m = a + h;

      // The hooks may change the segment.
      int r = R, o = g->iexpie == 1 || v < 0 ? e : 0, lx = 0, ly = 0, draw = 1, label = 1;
      real angle = static_cast<real>(m);
      if (pass == 0) {
        hook_mypie(seg, static_cast<real>(av), percent, &r, &o, &angle, &ly, &draw, &label);
        hook_usrpie(seg, static_cast<real>(av), percent, &r, &o, &angle, &ly, &draw, &label);
        if (g->ipiecb == 1) qqwpiecb(g, seg, static_cast<real>(av), percent, &r, &o, &angle, &lx, &ly, &draw, &label);
        slegnd(g, k);
        if (three_d) arr.hooks[i] = {r, o, lx, ly, draw, label, angle};
      } else {
        const SegmentHooks& kept = arr.hooks[i];
        r = kept.r, o = kept.o, lx = kept.lx, ly = kept.ly, draw = kept.draw, label = kept.label, angle = kept.angle;
      }

      // The shape.
      int rx = r, ry = r;
      double rm = r;
      const double mr = m * kDegree;
      if (three_d) {
        rx = R;
        ry = ry3;
        rm = rx > 0 && ry > 0
                 ? 1 / std::sqrt(std::cos(mr) * std::cos(mr) / (double(rx) * rx) +
                                 std::sin(mr) * std::sin(mr) / (double(ry) * ry))
                 : 0;
      }
      const double d = rm + g->xpiegp * g->xpief1;
      const double ar = angle * kDegree;
      const int dx = trunc_int(std::cos(ar) * o), dy = trunc_int(-std::sin(ar) * o);
      const int sx = cx + dx, sy = cy + dy;
      const SegmentShape shape{sx, sy, rx, ry, wall, a, b, whole, three_d, o > 0};
      const bool drawn = draw == 1 && rx >= 1 && ry >= 1;
      if (drawn) cover_behind(g, shape, faces);  // before the label, which stays on top

      // The label.
      bool shielded = false;
      if (faces == Faces::kTop && labels && label == 1) {
        const PieLabel text{cbuf, nlin, seg, static_cast<real>(av), percent};
        int W, Hb;
        boxsiz(g, text, &W, &Hb);
        if (W > 0 && Hb > 0) {
          const double mm = reduced(m);
          const bool left = mm > 90 && mm <= 270;
          int j = g->ijspie;
          if (j == 3) j = 0;
          if (j == 4) j = left ? 1 : 2;
          if (j == 5) j = left ? 2 : 1;
          bool inside = false;
          int bx = 0, by = 0;
          if (g->ipspie == 0) {
            double c;
            const double hr = h * kDegree;
            if (whole) {
              c = rx;
            } else if (h >= 90) {
              c = rx / 2.0;
            } else {
              const double s = rx / std::cos(hr), t = 2 * s * std::sin(hr), q = (t + 2 * s) / 2;
              c = std::sqrt((q - s) * (q - s) * (q - t) / q);
            }
            if (2 * c >= std::sqrt(double(W) * W + double(Hb) * Hb)) {
              inside = true;
              bx = trunc_int(std::cos(mr) * (rm - c)) + sx - W / 2;
              by = sy - Hb / 2 - trunc_int(std::sin(mr) * (rm - c));
            }
          }
          if (inside) {
            if (o > 0) call::recfll(g, bx + g->nfra, by + g->nfra, W - 2 * g->nfra, Hb - 2 * g->nfra, g->nbgclr);
            const int colour = g->ncolr;
            if (g->icpie != -1) qqsclr(g, g->icpie);
            boxdrw(g, text, bx, by, W, j);
            if (g->ncolr != colour) qqsclr(g, colour);
            if (W - 2 * g->nfra >= 1 && Hb - 2 * g->nfra >= 1) {
              call::shlrec(g, bx + g->nfra, by + g->nfra, W - 2 * g->nfra, Hb - 2 * g->nfra);
              shielded = true;
            }
          } else {
            int ay = sy - trunc_int(std::sin(mr) * (d + g1)), ey = sy - trunc_int(std::sin(mr) * d);
            const int ax = sx + trunc_int(std::cos(mr) * (d + g1)), ex = sx + trunc_int(std::cos(mr) * d);
            if (three_d && mm > 180 && mm < 360) {
              const int down = std::fabs(mm - 180) < 5 || std::fabs(mm - 360) < 5 ? wall / 2 : wall;
              ay += down;
              ey += down;
            }
            const double off = off_horizontal(mm);
            const int gx = off < 10 ? g2 / 2 : off < 30 ? trunc_int(g2 * 2.0 / 3) : g2;
            if (g->ipspie == 2) {
              W = wmax;
              bx = left ? dx + cx - R - g1 - wmax - g2 / 2 : dx + g2 / 2 + cx + R + g1;
            } else {
              bx = left ? ax - W - gx : ax + gx;
            }
            bx += lx;
            by = ay + ly - Hb / 2;
            const int colour = g->ncolr;
            if (g->icpie != -1) qqsclr(g, g->icpie);
            boxdrw(g, text, bx, by, W, j);
            if (g->nfra != 0) dframe(g, bx + g->nfra, by + g->nfra, W - 2 * g->nfra, Hb - 2 * g->nfra, g->nfra, 0);
            const double lsx = left ? bx + W : bx, lsy = ay + ly;
            if (g->ilnpie == 1) {
              qqvec(g, lsx, lsy, ex, ey, g->ivcpie, kArrowPlotUnits, 0);
            } else if (g->ilnpie == 0) {
              lineqq(g, static_cast<int>(lsx), static_cast<int>(lsy), ax, ay);
              qqvec(g, ax, ay, ex, ey, g->ivcpie, kArrowPlotUnits, 0);
            }
            if (g->ncolr != colour) qqsclr(g, colour);
          }
        }
      }

      next = b;
      if (drawn) {
        const int wall_colour = g->npiec1 > 0 && g->ipiec2[k - 1] != -1 ? g->ipiec2[k - 1] : -1;
        paint_faces(g, shape, faces, wall_colour);
        if (faces == Faces::kTop && g->iblaut[3] == 1 && (whole || b - a > 0.1)) {
          g->iblopt = 4;
          call::shlpie(g, sx, sy, rx, static_cast<real>(a), static_cast<real>(b > 360 ? b - 360 : b));
          g->iblopt = 0;
        }
      }
      if (shielded) call::shlres(g, 1);
      if (next > 360) next -= 360;
    }
  }
  if (g->ncolr != start_colour) qqsclr(g, start_colour);
  if (g->nshd != start_pattern) qqshdpat(g, start_pattern);
}

}  // namespace

void usrpie(int, real, real, int*, int*, real*, int*, int*, int*) {}

void piegrf(G_PLAKOR* g, const char* cbuf, int nlin, const real* xray, int n) {
  g->ishdop = 1;
  if (n <= 0 || !xray) {
    warni1(g, 2, n);
    return;
  }
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += std::fabs(static_cast<double>(xray[i]));
  if (!(sum > g->eps)) {
    warnin(g, 29);
    return;
  }
  const int inogr = g->inogr;
  g->inogr = 2;
  call::graf(g, 0, 5, 0, 1, 0, 5, 0, 1);
  g->inogr = inogr;
  if (g->nlev != 2) return;
  g->iflgco = 1;
  qqpie0(g, cbuf, nlin < 0 ? 0 : nlin, xray, n, sum);
  g->iflgco = 0;
}

}  // namespace plk
