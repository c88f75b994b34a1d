// The WMF and EMF writer. A record is assembled in a small buffer in file byte order and written
// as it fills; the counters of the header (file size, objects, largest record, bounds) are kept
// while writing and patched into the header at the end. WMF objects live in the player's object
// table at the lowest free slot, so handles are handed out the same way: the lowest free one.
#include "devices/wmf_emf.hpp"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "core/messages.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_table.hpp"
#include "devices/metafile_bytes.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr int kWmfPolyMax = 32767;     // the WMF point count is a 16-bit value
constexpr int kEmfPolyMax = 1 << 24;   // keeps an EMF record far below 2 GB
constexpr int kHandles = 256;          // WMF select and delete records hold one byte of handle
constexpr std::uint32_t kPatCopy = 0x00F00021;

bool emf(const WmfState* s) { return s->menhanced; }

// Bytes in file order, written to the file as the buffer fills.
class Out {
 public:
  explicit Out(WmfState* s) : s_(s), rec_(buf_, kCap, s->mlittl == 1, true) {}
  ~Out() { flush(); }
  void u16(int v) {
    room(2);
    rec_.u16(v);
  }
  void u32(std::uint32_t v) {
    room(4);
    rec_.u32(v);
  }
  void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
  void colour(int r, int g, int b) {  // a COLORREF: its bytes as they are
    room(4);
    rec_.u8(r);
    rec_.u8(g);
    rec_.u8(b);
    rec_.u8(0);
  }
  void flush() {
    const auto n = static_cast<std::size_t>(rec_.size());
    if (n && (!s_->mfile || std::fwrite(rec_.data(), 1, n, s_->mfile) != n)) s_->merror = 1;
    rec_.clear();
  }

 private:
  void room(int k) {
    if (rec_.size() + k > kCap) flush();
  }
  static constexpr int kCap = 512;
  WmfState* s_;
  unsigned char buf_[kCap];
  ByteRecord rec_;
};

// The start of a record, and its counters. WMF sizes are in words, EMF sizes in bytes.
void begin(WmfState* s, Out& o, int wmf_function, std::int64_t wmf_words, int emf_type, std::int64_t emf_bytes) {
  if (emf(s)) {
    o.i32(emf_type);
    o.u32(static_cast<std::uint32_t>(emf_bytes));
    s->msize += emf_bytes;
  } else {
    o.u32(static_cast<std::uint32_t>(wmf_words));
    o.u16(wmf_function);
    s->msize += wmf_words;
    if (wmf_words > s->mmaxrc) s->mmaxrc = static_cast<int>(wmf_words);
  }
  ++s->mnrec;
}

bool used(const WmfState* s, int h) { return (s->mused[h >> 6] >> (h & 63)) & 1u; }
void mark(WmfState* s, int h, bool on) {
  if (h < 0 || h >= kHandles) return;
  const std::uint64_t bit = std::uint64_t{1} << (h & 63);
  if (on)
    s->mused[h >> 6] |= bit;
  else
    s->mused[h >> 6] &= ~bit;
}

// The lowest free handle (EMF handle 0 is the metafile itself).
int new_handle(WmfState* s) {
  const int first = emf(s) ? 1 : 0;
  int h = first;
  while (h < s->mnobj && h < kHandles && used(s, h)) ++h;
  if (h >= s->mnobj) s->mnobj = h + 1;
  mark(s, h, true);
  s->mfree = -1;
  for (int k = first; k < s->mnobj && k < kHandles; ++k)
    if (!used(s, k)) {
      s->mfree = k;
      break;
    }
  return h;
}

void grow(WmfState* s, int x, int y) {
  if (x > s->mxmax) s->mxmax = x;
  if (y > s->mymax) s->mymax = y;
}

WmfState* state(G_PLAKOR* g) { return static_cast<WmfState*>(g->pwmfst); }

int c8(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// A record that names one object: select (WMF 0x012D, EMF 37) or delete (0x01F0, 40).
void handle_record(WmfState* s, int wmf_type, int emf_type, int handle) {
  Out o(s);
  begin(s, o, wmf_type, 4, emf_type, 12);
  if (emf(s))
    o.i32(handle);
  else
    o.u16(handle & 0xff);
}

void select_record(WmfState* s, int handle) { handle_record(s, 0x012D, 37, handle); }

std::uint32_t float_bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

void free_state(G_PLAKOR* g) {
  WmfState* s = state(g);
  if (!s) return;
  std::free(s->mpolyx);
  std::free(s->mpolyy);
  delete s;
  g->pwmfst = nullptr;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------------

int qqCreatePen(WmfState* s, int red, int green, int blue, int width) {
  const int h = new_handle(s);
  Out o(s);
  begin(s, o, 0x02FA, 8, 38, 28);
  if (emf(s)) {
    o.i32(h);
    o.i32(0);
    o.i32(width);
    o.i32(0);
  } else {
    o.u16(0);
    o.u16(clamp16(width));
    o.u16(0);
  }
  o.colour(red, green, blue);
  return h;
}

int qqCreateBrush(WmfState* s, int red, int green, int blue) {
  const int h = new_handle(s);
  Out o(s);
  begin(s, o, 0x02FC, 7, 39, 24);
  if (emf(s)) {
    o.i32(h);
    o.i32(0);
    o.colour(red, green, blue);
    o.i32(0);
  } else {
    o.u16(0);
    o.colour(red, green, blue);
    o.u16(0);
  }
  return h;
}

int qqSelectPen(WmfState* s, int handle) {
  select_record(s, handle);
  return std::exchange(s->mpen, handle);
}

int qqSelectBrush(WmfState* s, int handle) {
  select_record(s, handle);
  return std::exchange(s->mbrush, handle);
}

void qqDeleteObject(WmfState* s, int handle) {
  handle_record(s, 0x01F0, 40, handle);
  mark(s, handle, false);
  if (handle >= 0 && (s->mfree < 0 || handle < s->mfree)) s->mfree = handle;
}

void qqSetTextColor(WmfState* s, int red, int green, int blue) {
  Out o(s);
  begin(s, o, 0x0209, 5, 24, 12);
  o.colour(red, green, blue);
}

void qqBitBlk(WmfState* s, int x, int y, int w, int h) {
  grow(s, x + w - 1, y + h - 1);
  Out o(s);
  if (emf(s)) {
    begin(s, o, 0, 0, 76, 100);
    for (const int v : {x, y, x + w - 1, y + h - 1, x, y, w, h}) o.i32(v);
    o.u32(kPatCopy);
    o.i32(0);
    o.i32(0);
    for (const float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) o.u32(float_bits(f));
    for (int i = 0; i < 6; ++i) o.i32(0);
  } else {
    begin(s, o, 0x061D, 9, 0, 0);
    o.u32(kPatCopy);
    for (const int v : {h, w, y, x}) o.u16(clamp16(v));
  }
}

void qqPolygon16(WmfState* s, const std::int16_t* x, const std::int16_t* y, int n) {
  if (n <= 0 || !x || !y) return;
  int x0 = x[0], y0 = y[0], x1 = x[0], y1 = y[0];
  for (int i = 1; i < n; ++i) {
    x0 = x[i] < x0 ? x[i] : x0;
    y0 = y[i] < y0 ? y[i] : y0;
    x1 = x[i] > x1 ? x[i] : x1;
    y1 = y[i] > y1 ? y[i] : y1;
  }
  grow(s, x1, y1);
  Out o(s);
  begin(s, o, 0x0324, 2 * static_cast<std::int64_t>(n) + 4, 86, 28 + 4 * static_cast<std::int64_t>(n));
  if (emf(s)) {
    for (const int v : {x0, y0, x1, y1, n}) o.i32(v);
  } else {
    o.u16(n);
  }
  for (int i = 0; i < n; ++i) {
    o.u16(x[i]);
    o.u16(y[i]);
  }
}

// ---- the writer's operations ----------------------------------------------------------------------

int qqwmf1(G_PLAKOR* g, int dev, char* path, int w, int h, int little, int placeable, int lowres) {
  if (WmfState* old = state(g)) {  // left by a plot that never ended: its file is closed as it is
    if (old->mfile) std::fclose(old->mfile);
    free_state(g);
  }
  g->pwmfst = new (std::nothrow) WmfState;
  if (!g->pwmfst) return -2;
  WmfState* s = state(g);
  s->menhanced = device_row(dev).family == DeviceFamily::kEmfFile;
  s->mlittl = little ? 1 : 0;
  s->mplace = placeable ? 1 : 0;
  s->mlowrs = lowres ? 1 : 0;
  std::FILE* f = nullptr;
  const int rc = open_plot_file(g, path, &f);
  if (rc != 0) {
    free_state(g);
    return rc == 36 ? -1 : rc;
  }
  s->mfile = f;
  if (emf(s)) {
    s->mnobj = 1;
    Out o(s);
    o.i32(1);
    o.i32(124);
    for (int i = 0; i < 8; ++i) o.i32(0);  // bounds and frame, completed at the end
    o.u32(0x464D4520);                      // " EMF"
    o.u32(0x10000);
    o.i32(0);  // bytes
    o.i32(0);  // records
    o.u16(0);  // handles
    o.u16(0);
    o.i32(8);    // description: 8 characters
    o.i32(108);  // at byte 108
    o.i32(0);    // palette entries
    for (const int v : {1920, 1080, 344, 193, 0, 0, 0, 344000, 193000}) o.i32(v);
    for (const char c : {'P', 'L', 'A', 'K', 'O', 'R', '\0', '\0'}) o.u16(c);
    s->msize = 124;
    s->mnrec = 1;
  } else {
    Out o(s);
    if (s->mplace) {
      const int inch = s->mlowrs ? 254 : 1440;
      const int words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, clamp16(w) & 0xffff, clamp16(h) & 0xffff, inch, 0, 0};
      int sum = 0;
      for (const int v : words) sum ^= v;
      for (const int v : words) o.u16(v);
      o.u16(sum);
    }
    o.u16(1);
    o.u16(9);
    o.u16(0x0300);
    o.u32(60);  // size, objects and largest record: provisional, completed at the end
    o.u16(1);
    o.u32(9);
    o.u16(0);
    o.u32(4);  // mapping mode: anisotropic
    o.u16(0x0103);
    o.u16(8);
    o.u32(5);  // window origin 0, 0
    o.u16(0x020B);
    o.u16(0);
    o.u16(0);
    o.u32(5);  // window extent: the page and 20 units
    o.u16(0x020C);
    o.u16(clamp16(static_cast<long long>(h) + 20));
    o.u16(clamp16(static_cast<long long>(w) + 20));
    s->msize = 23;
  }
  s->mwhite = qqCreateBrush(s, 255, 255, 255);
  qqSelectBrush(s, s->mwhite);
  return 0;
}

void qqwmf2(G_PLAKOR* g) {
  WmfState* s = state(g);
  if (!s) return;
  if (s->mfile) {
    {
      Out o(s);
      if (emf(s)) {
        begin(s, o, 0, 0, 14, 20);
        o.i32(0);
        o.i32(16);
        o.i32(20);
      } else {
        begin(s, o, 0x0000, 3, 0, 0);
        if (s->mmaxrc < 3) s->mmaxrc = 3;
      }
    }
    if (emf(s)) {
      if (std::fseek(s->mfile, 16, SEEK_SET) != 0) s->merror = 1;
      {
        Out o(s);
        o.i32(s->mxmax);
        o.i32(s->mymax);
      }
      if (std::fseek(s->mfile, 32, SEEK_SET) != 0) s->merror = 1;
      {
        Out o(s);
        o.i32(static_cast<int>(s->mxmax * 17.917 + 0.5));
        o.i32(static_cast<int>(s->mymax * 17.87 + 0.5));
      }
      if (std::fseek(s->mfile, 48, SEEK_SET) != 0) s->merror = 1;
      Out o(s);
      o.u32(static_cast<std::uint32_t>(s->msize));
      o.i32(s->mnrec);
      o.u16(s->mnobj);
    } else {
      if (std::fseek(s->mfile, s->mplace ? 28 : 6, SEEK_SET) != 0) s->merror = 1;
      Out o(s);
      o.u32(static_cast<std::uint32_t>(s->msize));
      o.u16(s->mnobj);
      o.u32(static_cast<std::uint32_t>(s->mmaxrc));
    }
    if (std::fflush(s->mfile) != 0 || std::ferror(s->mfile)) s->merror = 1;
    if (std::fclose(s->mfile) != 0) s->merror = 1;
    s->mfile = nullptr;
  }
  const bool failed = s->merror != 0;
  free_state(g);
  if (failed) warnin(g, 36);
}

void qqwmf3(G_PLAKOR* g, int red, int green, int blue, int width) {
  WmfState* s = state(g);
  if (!s) return;
  s->mred = c8(red);
  s->mgreen = c8(green);
  s->mblue = c8(blue);
  qqSetTextColor(s, s->mred, s->mgreen, s->mblue);
  const int pen = qqCreatePen(s, s->mred, s->mgreen, s->mblue, width);
  const int old = qqSelectPen(s, pen);
  if (old != -1) qqDeleteObject(s, old);
}

void qqwmf4(G_PLAKOR* g, int x, int y, int pen) {
  WmfState* s = state(g);
  if (!s) return;
  grow(s, x, y);
  Out o(s);
  const bool line = pen == 2;
  if (emf(s)) {
    begin(s, o, 0, 0, line ? 54 : 27, 16);
    o.i32(x);
    o.i32(y);
  } else {
    begin(s, o, line ? 0x0213 : 0x0214, 5, 0, 0);
    o.u16(clamp16(y));
    o.u16(clamp16(x));
  }
}

void qqwmf5(G_PLAKOR* g, int x, int y, int w, int h, int red, int green, int blue) {
  WmfState* s = state(g);
  if (!s) return;
  const int brush = qqCreateBrush(s, c8(red), c8(green), c8(blue));
  const int old = qqSelectBrush(s, brush);
  qqBitBlk(s, x, y, w, h);
  qqSelectBrush(s, old);
  qqDeleteObject(s, brush);
}

namespace {

// The operations of qqwmf6: a polygon of at most n points begins, a point is added, the polygon
// is written in the current colour.
void begin_polygon(G_PLAKOR* g, WmfState* s, int n) {
  s->mpn = 0;
  s->mproom = 0;
  const int cap = emf(s) ? kEmfPolyMax : kWmfPolyMax;
  if (n > cap) n = cap;
  if (n <= 0) return;
  if (n > s->mpcap) {  // the buffer only grows; it is kept for the next polygon
    auto* px = static_cast<std::int16_t*>(std::malloc(sizeof(std::int16_t) * static_cast<std::size_t>(n)));
    auto* py = static_cast<std::int16_t*>(std::malloc(sizeof(std::int16_t) * static_cast<std::size_t>(n)));
    if (!px || !py) {  // the polygon is lost: say so
      std::free(px);
      std::free(py);
      warnin(g, 53);
      return;
    }
    std::free(s->mpolyx);
    std::free(s->mpolyy);
    s->mpolyx = px;
    s->mpolyy = py;
    s->mpcap = n;
  }
  s->mproom = n;
}

void add_point(WmfState* s, int x, int y) {
  if (s->mpn >= s->mproom) return;
  s->mpolyx[s->mpn] = static_cast<std::int16_t>(clamp16(x));
  s->mpolyy[s->mpn] = static_cast<std::int16_t>(clamp16(y));
  ++s->mpn;
}

void write_polygon(WmfState* s) {
  if (s->mpn > 0) {
    const int brush = qqCreateBrush(s, s->mred, s->mgreen, s->mblue);
    const int old = qqSelectBrush(s, brush);
    qqPolygon16(s, s->mpolyx, s->mpolyy, s->mpn);
    qqSelectBrush(s, old);
    qqDeleteObject(s, brush);
  }
  s->mpn = 0;
  s->mproom = 0;
}

}  // namespace

void qqwmf6(G_PLAKOR* g, int x, int y, int op) {
  WmfState* s = state(g);
  if (!s) return;
  if (op == kWmfPolygonBegin)
    begin_polygon(g, s, x);
  else if (op == kWmfPolygonEnd)
    write_polygon(s);
  else
    add_point(s, x, y);
}

// ---- device start and points ----------------------------------------------------------------------

void wmfini(G_PLAKOR* g, bool enhanced) {
  const bool wmf = !enhanced;
  double pw = g->nxres, ph = g->nyres;
  if (g->ipgmod == 1) std::swap(pw, ph);
  int u = jqqdev(pw * g->xscf), v = jqqdev(ph * g->xscf);
  int lowres = 0;
  if (wmf && (u > 32700 || v > 32700)) {  // 16-bit coordinates: plot units instead
    g->xscf = g->xsclfc * g->xfcuni;
    u = jqqdev(pw * g->xscf);
    v = jqqdev(ph * g->xscf);
    lowres = 1;
  }
  const int status = qqwmf1(g, g->ndev, g->cfil, u, v, g->ibytor, g->iwmffm, lowres);
  if (status != 0) {
    warnin(g, status == -1 ? 36 : status == -2 ? 53 : status);
    std::free(g->cbuff);  // the failed start leaves nothing behind
    g->cbuff = nullptr;
    g->nlev = 0;
    return;
  }
  if (!wmf && g->inoers != 2) qqwmf5(g, 0, 0, u + 1, v + 1, 0, 0, 0);
}

void wmfpnt(G_PLAKOR* g, real x, real y, int pen) {
  real dx, dy;
  window_device(g, x, y, &dx, &dy);
  qqwmf4(g, jqqdev(dx), jqqdev(dy), pen);
}

void wmfpoly(G_PLAKOR* g, const real* x, const real* y, int n) {
  if (!x || !y || n <= 0) return;
  qqwmf6(g, n, 0, kWmfPolygonBegin);
  for (int i = 0; i < n; ++i) {
    real dx, dy;
    window_device(g, static_cast<real>(g->nx0) + x[i], static_cast<real>(g->ny0) + y[i], &dx, &dy);
    qqwmf6(g, jqqdev(dx), jqqdev(dy), kWmfPolygonPoint);
  }
  qqwmf6(g, 0, 0, kWmfPolygonEnd);
}

}  // namespace plk
