// Contour lines drawn in the current axis system: contur on a rectangular grid, contur2 on a
// curvilinear one, conmat over the axis range, concrv along a given curve and contri on a
// triangulation, with the thick-line passes and the labels in the line gaps, and the label
// settings conlab, conang, congap and conmod.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "axes/axis_system.hpp"
#include "axes/transform.hpp"
#include "contours/crossing.hpp"
#include "contours/grid_tracer.hpp"
#include "contours/label_engine.hpp"
#include "contours/label_text.hpp"
#include "contours/log_check.hpp"
#include "contours/triangle_lines.hpp"
#include "core/messages.hpp"
#include "curves/curve_services.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/contours.hpp"
#include "generated/bodies/text.hpp"
#include "pen/line_style.hpp"
#include "pen/pen_path.hpp"

namespace plk {

namespace {

// The pen of the label engine: user points through the axis transform into the pen path.
struct ContourPen {
  G_PLAKOR* g;
  double level;
  void to_plot(double x, double y, double* px, double* py) const {
    real fx, fy;
    qqpos2(g, static_cast<real>(x), static_cast<real>(y), &fx, &fy);
    *px = fx, *py = fy;
  }
  void start(double x, double y) { strtqq(g, static_cast<real>(x), static_cast<real>(y)); }
  void draw(double x, double y) { connqq(g, static_cast<real>(x), static_cast<real>(y)); }
  void label(double x, double y, double angle) {
    const int colour = g->ncolr;
    if (g->iccon != -1) qqsclr(g, g->iccon);
    g->inomes = 1;
    contours::write_label_text(g, level, x, y, angle);
    g->inomes = 0;
    if (g->iccon != -1) qqsclr(g, colour);
  }
};

using Engine = contours::LabelEngine<ContourPen>;

// The label geometry of level zlev under the current settings, measured once per call. The extra
// passes of a thick line take it as it is, without text (pass_labels): their gaps have the length
// of the label the first pass writes, so that all passes leave the same gaps, whether the label
// is the level or the conlab text.
contours::LabelSettings label_settings(G_PLAKOR* g, double zlev) {
  contours::LabelSettings s{};
  s.labels = g->nlincr != 0;
  s.text = g->nlincr != 3;
  s.perpendicular = g->icontp == 1;
  s.height = g->nhchar;
  s.spacing = g->nhchar * static_cast<double>(g->xcongp) * 2;
  s.text_length = s.labels ? contours::label_text_length(g, zlev) : 0;
  s.length = (s.perpendicular ? s.height : s.text_length) + s.spacing;
  s.distance = g->xdiscr;
  s.max_turn = g->xangcr;
  s.f1 = g->xconf1;
  s.f2 = g->xconf2;
  s.eps = g->eps;
  return s;
}

// The label geometry of pass i (1-based) of a call.
contours::LabelSettings pass_labels(contours::LabelSettings s, int pass) {
  if (pass > 1) s.text = false;
  return s;
}

// The sink of the grid tracer: each crossing goes to the label engine as the next point.
struct LineSink {
  Engine& engine;
  double lev;
  void begin_line() { engine.begin_line(); }
  void crossing(double x1, double y1, double z1, double x2, double y2, double z2) {
    double x, y;
    contours::level_crossing(lev, x1, y1, z1, x2, y2, z2, &x, &y);
    engine.point(x, y);
  }
};

// What a drawing call changes and gives back: the symbol increment, the colour, the label mode
// and the text angle; it also counts the curve for the legend and clips to the axis system.
class LineCall {
 public:
  explicit LineCall(G_PLAKOR* g) : g_(g), incm_(g->incm), colour_(g->ncolr), nlincr_(g->nlincr), angle_(g->nangle) {
    g->icfill = 0;
    g->incm = 0;
    ++g->icallc;
    slegnd(g, g->icallc);
    passes_ = std::max(1, static_cast<int>(g->nthk * static_cast<double>(g->xfcuni) + 0.5));
    sclpax(g, 0);
    if (g->nlincr != 0 && g->iazclp == 1) g->iclphw = 1;
  }
  ~LineCall() {
    g_->xoff = 0;
    g_->iclphw = 0;
    sclpax(g_, 1);
    g_->nlincr = nlincr_;
    g_->incm = incm_;
    if (g_->ncolr != colour_) qqsclr(g_, colour_);
  }
  LineCall(const LineCall&) = delete;
  LineCall& operator=(const LineCall&) = delete;
  int passes() const { return passes_; }
  // Pass i (1-based): the offset 0, 1, -1, 2, -2, ... and, after the first, gaps without text.
  void begin_pass(int i) {
    if (i > 1 && nlincr_ != 0) g_->nlincr = 3;
    const int k = i % 2 == 1 ? -(i / 2) : i / 2;
    g_->xoff = static_cast<real>(k / static_cast<double>(g_->xfcuni));
    inityp(g_);
  }
  void end_pass() { g_->nlincr = nlincr_; }
  int saved_angle() const { return angle_; }

 private:
  G_PLAKOR* g_;
  int incm_, colour_, nlincr_, angle_;
  int passes_ = 1;
};

// The label window of one call, when labels are on; false (after warning 53) when memory is short.
bool label_window(G_PLAKOR* g, double** window) {
  *window = nullptr;
  if (g->nlincr == 0) return true;
  *window = new (std::nothrow) double[2 * Engine::kWindow];
  if (!*window) warnin(g, 53);
  return *window != nullptr;
}

}  // namespace

namespace {

// The passes of a grid call: the walker once per pass, every crossing through the label engine.
template <class Grid>
void draw_grid_lines(G_PLAKOR* g, const Grid& grid, real zlev) {
  double* window;
  if (!label_window(g, &window)) return;
  contours::WalkMasks masks;
  const bool have_masks = masks.create(grid.n, grid.m);
  Grid walked = grid;  // with its missing flag, found once for every pass
  const bool closed = have_masks && contours::prepare_walk(&walked, zlev, masks);
  {
    LineCall call(g);
    g->zlvcon = zlev;
    const contours::LabelSettings labels = label_settings(g, zlev);
    for (int i = 1; i <= call.passes(); ++i) {
      call.begin_pass(i);
      if (!have_masks) {
        warnin(g, 53);
        break;
      }
      ContourPen pen{g, zlev};
      Engine engine(pen, pass_labels(labels, i), window);
      LineSink sink{engine, zlev};
      contours::walk_found(walked, zlev, masks, sink, closed);
      if (!closed) warnin(g, 53);
      engine.finish();
      call.end_pass();
    }
    angle(g, call.saved_angle());
  }
  delete[] window;
}

}  // namespace

void contur(G_PLAKOR* g, const real* xray, int n, const real* yray, int m, const real* zmat, real zlev) {
  if (!xray || !yray || !zmat) {
    warnin(g, 2);
    return;
  }
  if (n < 2 || m < 2) {  // a grid has at least one cell
    warni1(g, 2, std::min(n, m));
    return;
  }
  if (contours::log_values_refused(g, xray, static_cast<std::size_t>(n), 1) || contours::log_values_refused(g, yray, static_cast<std::size_t>(m), 2)) return;
  // The walker finds the missing values in its own pass over the matrix.
  draw_grid_lines(g, contours::RectGrid{xray, yray, zmat, n, m, false}, zlev);
}

void contur2(G_PLAKOR* g, const real* xmat, const real* ymat, const real* zmat, int n, int m, real zlev) {
  if (!xmat || !ymat || !zmat) {
    warnin(g, 2);
    return;
  }
  if (n < 2 || m < 2) {
    warni1(g, 2, std::min(n, m));
    return;
  }
  const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(m);
  if (contours::log_values_refused(g, xmat, count, 1) || contours::log_values_refused(g, ymat, count, 2)) return;
  draw_grid_lines(g, contours::CurvGrid{xmat, ymat, zmat, n, m, false}, zlev);
}

void conmat(G_PLAKOR* g, const real* zmat, int n, int m, real zlev) {
  if (!zmat) {
    warnin(g, 2);
    return;
  }
  if (n < 2 || m < 2) {
    warni1(g, 2, std::min(n, m));
    return;
  }
  real* grid = new (std::nothrow) real[static_cast<std::size_t>(n) + static_cast<std::size_t>(m)];
  if (!grid) {
    warnin(g, 53);
    return;
  }
  double xa = g->isfsiz == 1 ? g->xasf : g->xa, xe = g->isfsiz == 1 ? g->xesf : g->xe;
  double ya = g->isfsiz == 1 ? g->yasf : g->ya, ye = g->isfsiz == 1 ? g->yesf : g->ye;
  if (g->ixlg[0] == 1) xa = std::pow(10.0, xa), xe = std::pow(10.0, xe);
  if (g->ixlg[1] == 1) ya = std::pow(10.0, ya), ye = std::pow(10.0, ye);
  for (int i = 0; i < n; ++i) grid[i] = static_cast<real>(xa + i * (xe - xa) / (n - 1));
  for (int j = 0; j < m; ++j) grid[n + j] = static_cast<real>(ya + j * (ye - ya) / (m - 1));
  contur(g, grid, n, grid + n, m, zmat, zlev);
  delete[] grid;
}

void concrv(G_PLAKOR* g, const real* xray, const real* yray, int n, real zlev) {
  if (!xray || !yray) {
    warnin(g, 2);
    return;
  }
  if (contours::log_values_refused(g, xray, static_cast<std::size_t>(std::max(n, 0)), 1) ||
      contours::log_values_refused(g, yray, static_cast<std::size_t>(std::max(n, 0)), 2))
    return;
  double* window;
  if (!label_window(g, &window)) return;
  {
    LineCall call(g);
    g->zlvcon = zlev;
    const contours::LabelSettings labels = label_settings(g, zlev);
    for (int i = 1; i <= call.passes() && n > 0; ++i) {
      call.begin_pass(i);
      ContourPen pen{g, zlev};
      Engine engine(pen, pass_labels(labels, i), window);
      engine.begin_line();
      for (int k = 0; k < n; ++k) engine.point(xray[k], yray[k]);
      engine.finish();
      call.end_pass();
    }
  }
  angle(g, 0);
  delete[] window;
}

void contri(G_PLAKOR* g, const real* xray, const real* yray, const real* zray, int n, const int* i1ray,
            const int* i2ray, const int* i3ray, int ntri, real zlev) {
  if (!xray || !yray || !zray || !i1ray || !i2ray || !i3ray) {
    warnin(g, 2);
    return;
  }
  if (ntri <= 0) return;
  if (!contours::check_triangles(g, i1ray, i2ray, i3ray, ntri, n)) return;
  if (contours::log_values_refused(g, xray, static_cast<std::size_t>(n), 1) || contours::log_values_refused(g, yray, static_cast<std::size_t>(n), 2)) return;
  LineCall call(g);
  g->zlvcon = zlev;
  const bool link = g->nlincr != 0 || call.passes() > 1 || g->nmrk != 1;
  if (!link) {  // each segment is a pen path of its own
    for (int t = 0; t < ntri; ++t) {
      const int v[3] = {i1ray[t], i2ray[t], i3ray[t]};
      contours::TriangleSegment s;
      if (!contours::triangle_segment(xray, yray, zray, v, zlev, &s)) continue;
      real px, py;
      qqpos2(g, static_cast<real>(s.x[0]), static_cast<real>(s.y[0]), &px, &py);
      strtqq(g, px, py);
      qqpos2(g, static_cast<real>(s.x[1]), static_cast<real>(s.y[1]), &px, &py);
      connqq(g, px, py);
    }
    return;
  }
  double* window;
  contours::TriangleLines lines;
  if (!label_window(g, &window)) return;
  if (!lines.build(xray, yray, zray, ntri, i1ray, i2ray, i3ray, zlev)) {
    warnin(g, 53);
    delete[] window;
    return;
  }
  const contours::LabelSettings labels = label_settings(g, zlev);  // one text for every line
  lines.link([&](const double* xs, const double* ys, std::size_t count) {
    for (int i = 1; i <= call.passes(); ++i) {
      call.begin_pass(i);
      ContourPen pen{g, zlev};
      Engine engine(pen, pass_labels(labels, i), window);
      engine.begin_line();
      for (std::size_t k = 0; k < count; ++k) engine.point(xs[k], ys[k]);
      engine.finish();
      call.end_pass();
    }
  });
  angle(g, 0);
  delete[] window;
}

}  // namespace plk
