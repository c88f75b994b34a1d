// Scales, whose real value the library keeps and moves in steps of its own, and progress bars,
// drawn by the library into a drawing area whenever their value changes or they are exposed.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "generated/bodies/widget_scales.hpp"
#include "widgets/widget_creation.hpp"
#include "widgets/widget_toolkit_draw.hpp"

namespace plk {

namespace {

// wgpbar stores these with the bar, so options changed later do not alter bars already made.
constexpr int kSmooth = 1, kVertical = 2, kLabelBit = 4, kBackground = 8;  // a bar's flag bits

// The toolkit's integer of a real with the scale's factor: to the nearest, halves away from 0,
// held to the int range (and 0 for a value that is no number).
int scale_int(double v, double factor) {
  // With factor 10, 1.25 becomes 12.5 + 0.5 and so 13, and -1.25 becomes -13.
  const double x = v >= 0 ? std::trunc(v * factor + 0.5) : std::trunc(v * factor - 0.5);
  // Must come before the conversion to int, which is undefined for such a value.
  if (!(x == x)) return 0;
  return x > 2147483647.0 ? 2147483647 : x < -2147483647.0 ? -2147483647 : static_cast<int>(x);
}

// Decimal places as the toolkit keeps them, and their factor.
int decimals_of(int ndez) { return ndez < 0 ? 0 : ndez > 9 ? 9 : ndez; }
// Two decimals give 100, the number of toolkit units in 1.0.
double factor_of(int decimals) { return std::pow(10.0, decimals > 0 ? decimals : 0); }

// Holds a computed size to the 16-bit range before it is converted.
int pixels(double v) { return v > 32767 ? 32767 : v < -32768 ? -32768 : static_cast<int>(std::trunc(v)); }

}  // namespace

// Every refusal comes before count_widget, so a failed call adds no entry. The id returned is the
// table index plus one.
int wgscl(G_PLAKOR* g, int ip, const char* cstr, real xmin, real xmax, real xval, int ndez) {
  WidgetLayer* w = qqInitWidgets(g, "wgscl");
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 1)) return -1;
  if (!(xval >= xmin && xval <= xmax)) {  // also a range that is no number
    qqShowError("Value is out of range", "wgscl");
    return -1;
  }
  const double range = static_cast<double>(xmax) - xmin;
  // Without a step of its own the scale moves by a hundredth of its range. The tens digit of the
  // mode carries scrollMode, which on_scale tests during a drag: BUTT gives 1, TRAC gives 11.
  ScaleData d{static_cast<float>(xval), static_cast<float>(range / 100),
              static_cast<std::uint8_t>(10 * w->scrollMode + 1)};
  // For a range of 10, a step of 3 is kept, but a step of 25 gives trunc(0.9) = 0 and is replaced
  // by the whole range. Above 10000 steps the message is shown and the scale is still made, with
  // the hundredth.
  if (w->scaleStep > 0) {
    const double n = std::trunc(range / w->scaleStep + 0.5);
    if (n == 0) d.step = static_cast<float>(range);
    else if (n <= 10000) d.step = w->scaleStep;
    else qqShowError("Too small step size", "wgscl");
  }
  const int i = count_widget(w, pi, kScale, d);

  const WidgetGeometry geo = widget_geometry(w, pi, i);
  ScaleSpec s{};
  s.parent = w->widgetHandles[pi];
  s.x = geo.x;
  s.y = geo.y;
  s.width = geo.width;
  s.height = geo.height;
  const bool titled = !qqIsEmpty(cstr);
  // Outside a form the height is worked out here: a line height of 20 gives 80 pixels with a title
  // and 50 without. A vertical scale takes half the widget width, where a negative widgetWidth is
  // a percentage of the screen width.
  if (!in_form(w, pi)) {
    if (w->scaleType == 0) s.height = pixels(w->lineHeight * (titled ? 4.0 : 2.5));
    else s.height = w->widgetWidth >= 0 ? w->widgetWidth * w->charWidth / 2 : pixels(-w->widgetWidth * static_cast<double>(w->screenWidth) / 100);
  }
  s.decimals = decimals_of(ndez);
  const double f = factor_of(s.decimals);
  // The toolkit works in whole units: limits 0 and 1 with two decimals become 0 and 100, and a
  // value of 0.5 becomes 50.
  s.maximum = scale_int(xmax, f);
  s.minimum = scale_int(xmin, f);
  s.value = scale_int(xval, f);
  s.vertical = w->scaleType == 1;
  s.showValue = w->sliderValue != 1;
  // The converted title belongs to this routine and is freed once the scale is made.
  char* title = titled ? toolkit_label(w, cstr) : nullptr;
  s.title = title;
  s.render = w->renderFont == 1;
  ToolkitHandle h = tk_make_scale(w, s);
  std::free(title);
  set_handle(w, i, h);
  // Without a handle the planned height is used, so the layout still moves on.
  qqSetWidgetPosition(w, pi, h ? tk_height(h) : (s.height > 0 ? s.height : 0), i);
  return i + 1;
}

void swgstp(G_PLAKOR* g, real xstp) {
  WidgetLayer* w = qqInitWidgets(g, "swgstp");
  if (!w) return;
  // Written this way round so that a value that is no number is refused too.
  if (!(xstp > 0)) {
    qqShowError("Non positive paramter", "swgstp");
    return;
  }
  // wgscl copies the step into each scale it makes, so existing scales keep theirs.
  w->scaleStep = static_cast<float>(xstp);
}

void swgscl(G_PLAKOR* g, int id, real xval) {
  WidgetLayer* w = qqInitWidgets(g, "swgscl");
  if (!w || qqCheckLevel(w)) return;
  // The lowest int has no positive counterpart, so it is mapped to index -1 before the sign is
  // dropped.
  const int i = id == INT_MIN ? -1 : index_of(id < 0 ? -id : id);
  if (qqCheckID(w, i)) return;
  if (data_of<DrawData>(w, i)) {  // the scroll bar of the id's sign; none without scroll bars
    set_draw_scroll(g, w, i, id < 0, xval);
    return;
  }
  ScaleData* e = data_of<ScaleData>(w, i);
  if (!e) {
    qqShowError("Not allowed ID", "swgscl");
    return;
  }
  // A widget with status 1 is left alone without a message, as in swgval.
  if (w->widgetTable[i].status == 1) return;
  int decimals = 0, lo = 0, hi = 0;
  tk_scale_range(w->widgetHandles[i], &decimals, &lo, &hi);
  tk_scale_set(w->widgetHandles[i], scale_int(xval, factor_of(decimals)));
  // The value is kept unrounded: with one decimal, 2.34 puts the slider at 23 while gwgscl still
  // returns 2.34.
  e->value = static_cast<float>(xval);
  tk_sync(w);
}

// A scale answers with the library's own value, not the slider's rounded position. For a drawing
// area the sign of the id picks the scroll bar.
real gwgscl(G_PLAKOR* g, int id) {
  WidgetLayer* w = qqInitWidgets(g, "gwgscl");
  if (!w || qqCheckInit(w)) return -1;
  const int i = id == INT_MIN ? -1 : index_of(id < 0 ? -id : id);
  if (qqCheckID(w, i)) return -1;
  if (const ScaleData* e = data_of<ScaleData>(w, i)) return e->value;
  int position = 0;
  if (draw_scroll_value(w, i, id < 0, &position)) return position;
  qqShowError("Not allowed widget type", "gwgscl");
  return -1;
}

void on_scale(WidgetLayer* w, ToolkitHandle h, int reason, int value) {
  const int i = qqGetWidgetIndex(w, h);
  ScaleData* e = i < 0 ? nullptr : data_of<ScaleData>(w, i);
  if (!e) return;
  int decimals = 0, lo = 0, hi = 0;
  tk_scale_range(h, &decimals, &lo, &hi);
  const double f = factor_of(decimals);
  // With two decimals a slider position of 235 is stored as 2.35.
  if (reason == 0) {  // drag: the value follows the slider
    e->value = static_cast<float>(value / f);
    if (e->mode / 10 != 0) qqCallback(w, i);
    return;
  }
  // Arrows and keys move one step, a click into the trough ten; a drag's end leaves the value.
  const double old = e->value;
  // The toolkit has already moved the slider, so its distance from the kept value tells which kind
  // of move it was. The difference is taken in a wider type because two distant ints could
  // overflow.
  const int at = scale_int(old, f);
  const double step = e->step;
  const long long moved = static_cast<long long>(value) - at;
  double v = moved > 0 ? old + 10 * step : moved < 0 ? old - 10 * step : old;
  // On a scale of 0 to 100 with step 2, going from 50 to 51 counts as one step and gives 52, and
  // from 50 to 60 as ten, giving 70. With ten units or fewer a difference of 1 stays a ten-step
  // move: on 0 to 5 with step 0.05 and no decimals, 2 becomes 2.5, rounded to 3.
  if ((moved == 1 || moved == -1) && static_cast<long long>(hi) - lo > 10) v = old + moved * step;
  int n = scale_int(v, f);
  n = n < lo ? lo : n > hi ? hi : n;
  // Overrides the position the toolkit chose, and the kept value is taken from the same integer so
  // that the two agree.
  tk_scale_set(h, n);
  e->value = static_cast<float>(n / f);
  // Called last, so that a user routine asking gwgscl gets the new value.
  qqCallback(w, i);
}

int wgpbar(G_PLAKOR* g, int ip, real xmin, real xmax, real xstp) {
  WidgetLayer* w = qqInitWidgets(g, "wgpbar");
  if (!w) return -1;
  // The negated comparisons also refuse values that are no numbers. A step of 0 is allowed.
  if (!(xmin < xmax) || !(xmin >= 0) || !(xstp >= 0) || !(xstp < xmax - xmin) || !std::isfinite(xmax)) {
    qqShowError("Bad scaling values", "wgpbar");
    return -1;
  }
  const int pi = index_of(ip);
  const bool vertical = w->pbarType == 1;
  // A vertical bar needs two entries, so room for both is checked before either is counted.
  if (qqCheckParent(w, pi) || qqCheckSpace(w, vertical ? 2 : 1)) return -1;
  ProgressData d{};
  d.bar = {static_cast<float>(xmin), static_cast<float>(xmax), static_cast<float>(xstp), static_cast<float>(xmin)};
  d.flags = (w->pbarSmooth ? kSmooth : 0) | (vertical ? kVertical : 0) | (w->pbarLabel ? kLabelBit : 0) |
            (w->pbarBack ? kBackground : 0);
  // The label must be counted directly before its bar: qqPlotPBars looks for it at the bar's index
  // less one.
  const int label = vertical ? count_widget(w, pi, kLabel, LabelData{}) : -1;
  const int i = count_widget(w, pi, kProgressBar, d);
  WidgetEntry& e = w->widgetTable[i];

  int x0 = 0, y0 = 0, frameWidth = 0;
  qqGetWidgetFrame(w, pi, &x0, &y0, &frameWidth);
  const bool sized = in_form(w, pi) && w->sizeSet;
  int width = 0, height = 0;
  if (sized) {
    width = w->nextSizeW;
    height = w->nextSizeH;
  } else {
    // Without a given size, a line height of 20 makes the bar 25 pixels thick. In a column its
    // length is the area's width; a vertical bar is two thirds of that length high, so 150 gives
    // 100.
    const AreaData& parent = area_of(w, pi);
    const int length = parent.layout == kColumn ? parent.cursor.areaWidth : width_rule(w);
    const int thickness = pixels(1.25 * w->lineHeight);
    width = vertical ? thickness : length;
    height = vertical ? 2 * length / 3 : thickness;
  }
  e.pixelWidth = width;
  e.pixelHeight = height;
  if (vertical) {
    const int barWidth = sized ? frameWidth : width;
    const int barHeight = sized ? 0 : height;
    WidgetSpec s{};
    s.cls = TkClass::kLabel;
    s.name = "Label";
    s.parent = w->widgetHandles[pi];
    s.x = x0 + barWidth + w->lineHeight;
    // Centres the label on the bar: for a height of 100 and a line height of 20 it starts 40
    // pixels below the bar's top.
    s.y = y0 + barHeight / 2 - w->lineHeight / 2;
    s.width = 5 * w->charWidth;
    s.height = w->lineHeight;
    // The bar starts at its minimum, so this is its true first percentage.
    s.text = "0 %";
    s.render = w->renderFont == 1;
    s.noBorder = true;
    s.alignment = 0;
    s.marginHeight = s.marginWidth = -1;
    set_handle(w, label, tk_create(w, s));
  }
  unsigned long pixel = 0;
  ToolkitHandle h = tk_make_bar_area(w, w->widgetHandles[pi], x0, y0, width, height, w->pbarFrame == 1,
                                     w->pbarBack == 1, &pixel);
  // The entry got its copy of the data when it was counted, before the colour was known, so the
  // colour is written into the entry itself.
  std::get<ProgressData>(e.data).pixel = pixel;
  set_handle(w, i, h);
  qqSetWidgetPosition(w, pi, height, i);
  return i + 1;
}

void swgval(G_PLAKOR* g, int id, real xval) {
  WidgetLayer* w = qqInitWidgets(g, "swgval");
  if (!w || qqCheckLevel(w)) return;
  const int i = index_of(id);
  ProgressData* d = checked_data<ProgressData>(w, i);
  if (!d) return;
  ProgressRecord* r = &d->bar;
  // Narrowed before the comparisons, because the limits and the kept value are floats too.
  const float v = static_cast<float>(xval);
  if (!(v >= r->minimum && v <= r->maximum)) {
    qqShowError("Value is out of range", "swgval");
    return;
  }
  // An unchanged value returns before the repaint and also before the pending events are handled.
  if (w->widgetTable[i].status == 1 || v == r->value) return;
  r->value = v;
  int width = 0, height = 0;
  // With no window size to be had the value is still kept, and a later expose paints it.
  if (tk_window_size(w, w->widgetHandles[i], &width, &height)) qqPlotPBars(w, i);
  tk_dispatch_pending(w);  // a callback run here may end the computation (or set the bar again)
}

// A negative index repaints all bars, any other just that one.
void qqPlotPBars(WidgetLayer* w, int index) {
  const int from = index < 0 ? 0 : index;
  const int to = index < 0 ? w->widgetCount : index + 1;
  for (int i = from; i < to && i < w->widgetCount; ++i) {
    const ProgressData* e = data_of<ProgressData>(w, i);
    int W = 0, H = 0;
    if (!e || !tk_window_size(w, w->widgetHandles[i], &W, &H)) continue;
    const ProgressRecord& r = e->bar;
    // The filled share of the range: 20 on a bar from 0 to 50 gives 0.4.
    const double q = (static_cast<double>(r.value) - r.minimum) / (static_cast<double>(r.maximum) - r.minimum);
    const bool vertical = (e->flags & kVertical) != 0;
    // Blocks drawn: at most one per pixel of the bar's length, however small the step.
    const int length = vertical ? H : W;
    OwnedBuffer<BarRect> rects;
    // One more than the length, because the block loop below still adds a rectangle when n equals
    // the length.
    if (!rects.allocate(static_cast<std::uint64_t>(length > 0 ? length : 0) + 1)) continue;
    int n = 0;
    if (e->flags & kSmooth) {
      // Corners are inclusive: at 0.4 a bar 200 wide gets L = 80 and is filled from 0 to 79. A
      // vertical one grows from the bottom, so a height of 100 is filled from row 60 to 99.
      const int L = static_cast<int>(std::trunc(length * q + 0.5));
      if (L > 0 && !vertical) rects[n++] = {0, 0, (L < W ? L : W) - 1, H - 1};
      if (L > 0 && vertical) rects[n++] = {0, H - L > 0 ? H - L : 0, W - 1, H - 1};
    } else {
      // A range of 50 with step 5 gives ten blocks; a step of 0 gives two.
      const double count = r.step > 0 ? std::trunc((static_cast<double>(r.maximum) - r.minimum) / r.step + 0.5) : 2;
      const long long blocks = count < 2 ? 2 : count > length ? (length > 2 ? length : 2) : static_cast<long long>(count);
      // Blocks narrower than two pixels would be all gap: one pixel of colour and one of gap.
      const long long fitted = ((length - 2) + blocks - 1) / blocks;
      // The distance between block starts, gap included: ten blocks in a width of 202 give (200 +
      // 9) / 10 = 20, so blocks cover 1 to 19, 21 to 39 and so on.
      const long long b = fitted < 2 ? 2 : fitted;
      // The last filled column: a width of 202 at 0.4 gives 80, so four blocks are drawn and the
      // fifth, starting at 81, ends the loop.
      const int px = static_cast<int>(std::trunc((W - 1) * q + 0.5));
      const int py = static_cast<int>(std::trunc((H - 1) - (H - 1) * q + 0.5));
      for (long long k = 0; k < blocks && n <= length; ++k) {
        if (!vertical) {
          const long long x1 = 1 + k * b;
          if (x1 > px) break;
          // The last block is cut where the filled part ends.
          const long long x2 = x1 + b - 2 < px ? x1 + b - 2 : px;
          if (x2 >= x1 && H - 2 >= 1) rects[n++] = {static_cast<int>(x1), 1, static_cast<int>(x2), H - 2};
        } else {
          const long long y2 = H - 2 - k * b;
          if (y2 < py) break;
          long long y1 = y2 - b + 2 > py ? y2 - b + 2 : py;
          // A full bar has py 0; this keeps the top block off the outermost row.
          if (y1 == 0) y1 = 1;
          if (y2 >= y1 && W - 2 >= 1) rects[n++] = {1, static_cast<int>(y1), W - 2, static_cast<int>(y2)};
        }
      }
    }
    // Filled for labelled bars alone, so each use below has to test labelled first.
    char text[24];
    const bool labelled = (e->flags & kLabelBit) != 0;
    if (labelled) std::snprintf(text, sizeof text, "%d %%", static_cast<int>(std::trunc(q * 100 + 0.5)));
    tk_paint_bar(w, w->widgetHandles[i], (e->flags & kBackground) != 0, e->pixel, rects.data(), n,
                 labelled && !vertical ? text : nullptr);
    // A horizontal bar has its percentage painted inside it; a vertical one puts it into the label
    // widget counted just before it.
    if (labelled && vertical && i > 0 && w->widgetHandles[i - 1]) {
      tk_set_label(w, w->widgetHandles[i - 1], text, w->widgetTable[i - 1].entryRender == 1, false);
      tk_sync(w);
    }
  }
}

// The bar is redrawn from its kept value. The index test matters, since -1 passed on would repaint
// every bar.
void on_bar_expose(WidgetLayer* w, ToolkitHandle h) {
  const int i = qqGetWidgetIndex(w, h);
  if (i >= 0 && data_of<ProgressData>(w, i)) qqPlotPBars(w, i);
}

}  // namespace plk
