// Glyph outlines of a TrueType font: simple glyphs (contour ends, instructions skipped, flags
// with repeats, delta-coded coordinates), composite glyphs (transformed, shifted simple
// components), and their flattening into polygons. A glyph's bytes are read through a checked
// reader limited to the glyph's own loca range, so no count in the glyph can reach beyond it.
#include "text/truetype_tables.hpp"

namespace plk {

namespace {

// Caps on what one glyph may ask for: far above any real glyph (a simple glyph holds at most
// 65536 points), so that a forged composite cannot make the library count or allocate without
// end.
constexpr std::int64_t kOutlineMax = std::int64_t{1} << 20;  // points of one glyph
constexpr std::int64_t kPolygonMax = std::int64_t{1} << 22;  // flattened points of one glyph

constexpr std::uint64_t kGlyphHeader = 10;  // numberOfContours, xMin, yMin, xMax, yMax

// Simple-glyph flags.
constexpr unsigned kOnCurve = 0x01, kXShort = 0x02, kYShort = 0x04, kRepeat = 0x08, kXSame = 0x10,
                   kYSame = 0x20;
// Composite-glyph flags.
constexpr unsigned kArgWords = 0x0001, kScale = 0x0008, kMoreComponents = 0x0020, kXyScale = 0x0040,
                   kTwoByTwo = 0x0080;

struct Size {
  std::int64_t points = 0;
  std::int64_t contours = 0;
};

// Points of a simple glyph from its header alone: the last contour end + 1.
int simple_size(ByteReader r, int contours, Size* s) {
  r.seek(kGlyphHeader + 2 * static_cast<std::uint64_t>(contours - 1));
  const std::uint16_t last = r.u16();
  if (!r.ok()) return kTtfReadError;
  s->points += std::int64_t{last} + 1;
  s->contours += contours;
  return s->points > kOutlineMax ? kTtfPointOverflow : kTtfOk;
}

// The transformation of one component: x' = a x + c y + dx, y' = b x + d y + dy.
struct Component {
  unsigned flags;
  int glyph;
  real a, b, c, d, dx, dy;
};

// Reads the next component record. Its two arguments are always taken as an x and y offset.
Component read_component(ByteReader* r) {
  Component k{};
  k.flags = r->u16();
  k.glyph = r->u16();
  if (k.flags & kArgWords) {
    k.dx = r->i16();
    k.dy = r->i16();
  } else {
    k.dx = r->i8();
    k.dy = r->i8();
  }
  k.a = k.d = 1;
  if (k.flags & kScale) {
    k.a = k.d = qqttfd14(r->i16());
  } else if (k.flags & kXyScale) {
    k.a = qqttfd14(r->i16());
    k.d = qqttfd14(r->i16());
  } else if (k.flags & kTwoByTwo) {
    k.a = qqttfd14(r->i16());
    k.b = qqttfd14(r->i16());
    k.c = qqttfd14(r->i16());
    k.d = qqttfd14(r->i16());
  }
  return k;
}

// The contour count of a component glyph, which must be a simple glyph; 0 for one without
// outline (it adds nothing).
int component_contours(const TtfFont& f, int glyph, ByteReader* r, int* contours) {
  *contours = 0;
  const int st = ttf_glyph_bytes(f, glyph, r);
  if (st != kTtfOk) return st;
  if (r->size() == 0) return kTtfOk;
  const std::int16_t n = r->i16();
  if (!r->ok()) return kTtfReadError;
  if (n <= 0) return kTtfNotSimple;
  *contours = n;
  return kTtfOk;
}

// Walks the components of the composite glyph in `r`, handing each one with an outline (its
// record, its glyph's bytes and contour count) to visit, until visit or a component fails.
template <class Visit>
int for_each_component(const TtfFont& f, ByteReader r, Visit visit) {
  r.seek(kGlyphHeader);
  Component k;
  do {
    k = read_component(&r);
    if (!r.ok()) return kTtfReadError;
    ByteReader c;
    int contours;
    int st = component_contours(f, k.glyph, &c, &contours);
    if (st == kTtfOk && contours > 0) st = visit(k, c, contours);
    if (st != kTtfOk) return st;
  } while (k.flags & kMoreComponents);
  return kTtfOk;
}

int glyph_size(const TtfFont& f, ByteReader r, Size* s) {
  if (r.size() == 0) return kTtfOk;
  const std::int16_t n = r.i16();
  if (!r.ok()) return kTtfReadError;
  if (n > 0) return simple_size(r, n, s);
  if (n != -1) return kTtfOk;  // 0 and other negative counts: no points
  return for_each_component(f, r, [s](const Component&, ByteReader c, int contours) {
    return simple_size(c, contours, s);
  });
}

// One coordinate of n points: per flag a byte with its sign in the flag (`short_bit`), "same as
// before" (`same_bit` without `short_bit`), or a signed word; the deltas add up from 0 (in 64
// bits: 65536 deltas of a word exceed 32 bits).
void read_coordinates(ByteReader* r, const unsigned char* flags, int n, unsigned short_bit, unsigned same_bit,
                      real* out) {
  std::int64_t v = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned fl = flags[i];
    if (fl & short_bit) {
      const int d = r->u8();
      v += (fl & same_bit) ? d : -d;
    } else if (!(fl & same_bit)) {
      v += r->i16();
    }
    out[i] = static_cast<real>(v);
  }
}

// qqttfgly without the flattening: appends the points and contour ends of one simple glyph.
int decode_simple(ByteReader r, int contours, TtfOutline* o, std::int64_t point_cap, std::int64_t contour_cap) {
  if (o->ncontours + std::int64_t{contours} > contour_cap) return kTtfPointOverflow;
  r.seek(kGlyphHeader);
  const int first = o->npoints;
  std::int64_t prev = -1;
  for (int c = 0; c < contours; ++c) {
    const std::int64_t end = r.u16();
    if (!r.ok() || end <= prev) return kTtfReadError;  // contour ends must grow
    o->ends[o->ncontours + c] = first + static_cast<int>(end);
    prev = end;
  }
  const int n = static_cast<int>(prev + 1);
  if (first + std::int64_t{n} > point_cap) return kTtfPointOverflow;
  r.skip(r.u16());  // the instructions

  // The flags first, with repeats, kept in `on` until the coordinates are read.
  unsigned char* flags = o->on.data() + first;
  for (int i = 0; i < n;) {
    const unsigned char fl = r.u8();
    if (!r.ok()) return kTtfReadError;
    flags[i++] = fl;
    if (fl & kRepeat) {
      const int count = r.u8();
      if (!r.ok() || count > n - i) return kTtfReadError;  // a repeat past the last point
      for (int k = 0; k < count; ++k) flags[i++] = fl;
    }
  }
  read_coordinates(&r, flags, n, kXShort, kXSame, o->x.data() + first);
  read_coordinates(&r, flags, n, kYShort, kYSame, o->y.data() + first);
  if (!r.ok()) return kTtfReadError;
  for (int i = 0; i < n; ++i) flags[i] &= kOnCurve;
  o->npoints += n;
  o->ncontours += contours;
  return kTtfOk;
}

int decode_composite(const TtfFont& f, ByteReader r, TtfOutline* o, std::int64_t point_cap,
                     std::int64_t contour_cap) {
  return for_each_component(f, r, [&](const Component& k, ByteReader c, int contours) {
    const int start = o->npoints;
    const int st = decode_simple(c, contours, o, point_cap, contour_cap);
    // The component's points are transformed first, then shifted by the offset.
    for (int i = start; i < o->npoints; ++i) {
      const real x = o->x[i], y = o->y[i];
      o->x[i] = k.a * x + k.c * y + k.dx;
      o->y[i] = k.b * x + k.d * y + k.dy;
    }
    return st;
  });
}

// Where the flattened points go: counted always, stored while the arrays hold them.
struct PolygonSink {
  real* xs;
  real* ys;
  std::int64_t capacity;
  std::int64_t n = 0;
  bool overflow = false;

  void put(real x, real y) {
    if (capacity > 0) {
      if (n < capacity) {
        xs[n] = x;
        ys[n] = y;
      } else {
        overflow = true;
      }
    }
    if (++n > kPolygonMax) overflow = true;
  }
  // The steps - 1 points of the quadratic curve from (x0, y0) over the control point (cx, cy)
  // to (x1, y1) at t = j / (steps - 1), j = 1 .. steps - 1; the last one is (x1, y1) itself.
  void curve(real x0, real y0, real cx, real cy, real x1, real y1, int steps) {
    const real dt = real(1) / static_cast<real>(steps - 1);
    for (int j = 1; j < steps && !overflow; ++j) {
      if (j == steps - 1) {
        put(x1, y1);
        break;
      }
      const real t = static_cast<real>(j) * dt, u = 1 - t;
      put(u * u * x0 + 2 * t * u * cx + t * t * x1, u * u * y0 + 2 * t * u * cy + t * t * y1);
    }
  }
};

void flatten_contour(const TtfOutline& o, int first, int last, int steps, PolygonSink* s) {
  const real* x = o.x.data();
  const real* y = o.y.data();
  // The start: the first point when it is on the curve; else the last point when that one is;
  // else the point midway between the two, which the format implies on the curve.
  real sx, sy;
  int from = first, to = last;
  if (o.on[first]) {
    sx = x[first], sy = y[first];
    from = first + 1;
  } else if (o.on[last]) {
    sx = x[last], sy = y[last];
    to = last - 1;
  } else {
    sx = (x[first] + x[last]) / 2, sy = (y[first] + y[last]) / 2;
  }
  s->put(sx, sy);
  real px = sx, py = sy, cx = 0, cy = 0;
  bool control = false;
  for (int i = from; i <= to && !s->overflow; ++i) {
    if (o.on[i]) {
      if (control)
        s->curve(px, py, cx, cy, x[i], y[i], steps);
      else
        s->put(x[i], y[i]);
      px = x[i], py = y[i];
      control = false;
    } else {
      if (control) {  // two control points imply the point on the curve between them
        const real mx = (cx + x[i]) / 2, my = (cy + y[i]) / 2;
        s->curve(px, py, cx, cy, mx, my, steps);
        px = mx, py = my;
      }
      cx = x[i], cy = y[i];
      control = true;
    }
  }
  // Contours are closed: back to the start, curved when a control point is pending.
  if (control)
    s->curve(px, py, cx, cy, sx, sy, steps);
  else
    s->put(sx, sy);
}

}  // namespace

real qqttfd14(std::int16_t v) { return static_cast<real>(v) / 16384; }

int ttf_glyph_bytes(const TtfFont& f, int glyph, ByteReader* out) {
  *out = ByteReader();
  if (glyph < 0 || glyph >= f.glyph_count) return kTtfBadGlyphIndex;
  std::uint64_t a, b;
  if (f.loca_long) {
    a = f.loca_long[glyph];
    b = f.loca_long[glyph + 1];
  } else {
    a = 2 * std::uint64_t{f.loca_short[glyph]};
    b = 2 * std::uint64_t{f.loca_short[glyph + 1]};
  }
  if (a > b || b > f.glyph_bytes) return kTtfReadError;
  *out = ByteReader(f.glyph_data.data() + a, b - a);
  return kTtfOk;
}

int ttf_outline(const TtfFont& f, int glyph, TtfOutline* out) {
  *out = TtfOutline{};
  ByteReader r;
  int st = ttf_glyph_bytes(f, glyph, &r);
  if (st != kTtfOk) return st;
  Size s;
  if ((st = glyph_size(f, r, &s)) != kTtfOk) return st;
  if (s.points == 0) return kTtfOk;

  // One pass counted, the second fills arrays of exactly that size.
  const auto n = static_cast<std::uint64_t>(s.points);
  if (!out->x.allocate(n) || !out->y.allocate(n) || !out->on.allocate(n) ||
      !out->ends.allocate(static_cast<std::uint64_t>(s.contours))) {
    *out = TtfOutline{};
    return kTtfNoMemory;
  }
  const std::int16_t contours = r.i16();
  st = contours > 0 ? decode_simple(r, contours, out, s.points, s.contours)
                    : decode_composite(f, r, out, s.points, s.contours);
  if (st != kTtfOk) *out = TtfOutline{};
  return st;
}

int qqttfbez(const TtfOutline& o, int steps, real* xs, real* ys, int capacity, int* npoints,
             int* lengths, int contour_capacity, int* ncontours) {
  if (steps < 2) steps = 2;
  PolygonSink s{xs, ys, capacity > 0 ? capacity : 0};
  int first = 0;
  int c = 0;
  for (; c < o.ncontours && !s.overflow; ++c) {
    const std::int64_t before = s.n;
    flatten_contour(o, first, o.ends[c], steps, &s);
    if (capacity > 0) {
      if (c >= contour_capacity)
        s.overflow = true;
      else
        lengths[c] = static_cast<int>(s.n - before);
    }
    first = o.ends[c] + 1;
  }
  *npoints = s.overflow ? 0 : static_cast<int>(s.n);
  *ncontours = s.overflow ? 0 : c;
  return s.overflow ? kTtfPointOverflow : kTtfOk;
}

int qqttf2(const TtfFont& f, int code, real* xs, real* ys, int capacity, int* npoints, int* lengths,
           int contour_capacity, int* ncontours, int height, int raw) {
  *npoints = 0;
  *ncontours = 0;
  int glyph = 0;
  int st = ttf_cmap_glyph(f, raw ? code : ttf_unicode(code), &glyph);
  if (st != kTtfOk) return st;
  TtfOutline o;
  if ((st = ttf_outline(f, glyph, &o)) != kTtfOk) return st;
  const int steps = height / 5 > 5 ? height / 5 : 5;
  st = qqttfbez(o, steps, xs, ys, capacity, npoints, lengths, contour_capacity, ncontours);
  if (st == kTtfOk && capacity > 0) {
    // The scale in single precision, as the fonts' heights have always been computed.
    const float h = static_cast<float>(height) / static_cast<float>(f.reference_height);
    for (int i = 0; i < *npoints; ++i) {
      xs[i] *= h;
      ys[i] *= h;
    }
  }
  return st;
}

}  // namespace plk
