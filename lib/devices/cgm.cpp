// The CGM writer. Every element is assembled in a small buffer in file byte order and handed to
// the output line buffer, which cuts the stream into 80-byte records (an element may span two).
// Element header word: class (bits 15-12), id (11-5), parameter length (4-0; 31 = long form, a
// length word follows). Parameters of odd length get one pad byte that the length does not count.
#include "devices/cgm.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <utility>

#include "core/clock.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/device_coords.hpp"
#include "devices/metafile_bytes.hpp"
#include "devices/path_buffer.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr int kStringMax = 254;  // characters of a string parameter (its count is one byte)

PathBuffer<G_PLAKOR_drwcgm> path(G_PLAKOR* g) { return PathBuffer<G_PLAKOR_drwcgm>(g->drwcgm); }

bool host_little(const G_PLAKOR* g) { return g->ibytor == 1; }

void send(G_PLAKOR* g, const ByteRecord& r) { qqsbuf(g, reinterpret_cast<const char*>(r.data()), r.size()); }

// An element of fixed words, e.g. END PICTURE.
void words(G_PLAKOR* g, std::initializer_list<int> list) {
  unsigned char buf[32];
  ByteRecord r(buf, sizeof buf, host_little(g), false);
  for (const int w : list) r.u16(w);
  send(g, r);
}

// A fixed byte sequence (its bytes are in file order already).
void raw(G_PLAKOR* g, std::initializer_list<int> list) {
  unsigned char buf[32];
  ByteRecord r(buf, sizeof buf, host_little(g), false);
  for (const int b : list) r.u8(b);
  send(g, r);
}

// An element whose only parameter is a string: header word, then the string parameter.
void string_element(G_PLAKOR* g, int head, const char* text) {
  words(g, {head});
  qqcgm1(g, text);
}

void write_polyline(G_PLAKOR* g) {
  const auto p = path(g);
  const int n = p.count();
  if (n < 2) return;  // a polyline needs two points; one alone draws nothing
  unsigned char buf[4 + 4 * PathBuffer<G_PLAKOR_drwcgm>::kMax];
  ByteRecord r(buf, sizeof buf, host_little(g), false);
  r.u16(0x403F);
  r.u16(4 * n);
  const std::int16_t* x = p.xs();
  const std::int16_t* y = p.ys();
  for (int i = 0; i < n; ++i) {
    r.u16(x[i]);
    r.u16(y[i]);
  }
  send(g, r);
}

// round(v) = v + 0.5 cut toward zero, held within the 16-bit VDC range.
std::int16_t vdc(double v) { return static_cast<std::int16_t>(clamp16(jqqdev(v))); }

void picture(G_PLAKOR* g) {
  // BEGIN PICTURE with its name.
  char name[260];
  if (g->icgpic) {
    qqscpy(name, g->ccgpic, 256);
  } else {
    qqscpy(name, "Picture ", 256);
    char num[16];
    qqicha(g->ncgpic, num, sizeof num, 0, 0);
    qqscat(name, num, 256);
  }
  string_element(g, 0x007F, name);
  if (g->ncgver == 4) raw(g, {0x20, 0x26, 0x00, 0x01, 0x3D, 0x4C, 0xCC, 0xC8});  // SCALING MODE metric
  words(g, {0x2042, 0x0001});  // COLOUR SELECTION MODE direct
  double w = static_cast<double>(g->nxres) * g->xscf;
  double h = static_cast<double>(g->nyres) * g->xscf;
  if (g->ipgmod == 1) std::swap(w, h);
  words(g, {0x20C8, 0, 0, vdc(w), vdc(h)});  // VDC EXTENT
  int r = 255, gr = 255, b = 255;
  if (g->icgbgd) {
    r = g->ncgrrr & 0xff;
    gr = g->ncgggg & 0xff;
    b = g->ncgbbb & 0xff;
  }
  raw(g, {0x20, 0xE4, r, gr, b, 0x00});  // BACKGROUND COLOUR
  words(g, {0x0080});                    // BEGIN PICTURE BODY
  drwcgm(g, 0, 0, kPenCreate);
}

}  // namespace

void qqcgm1(G_PLAKOR* g, const char* text) {
  if (!text) text = "";
  const int n = static_cast<int>(strnlen(text, kStringMax));
  unsigned char buf[4 + kStringMax + 2];
  ByteRecord r(buf, sizeof buf, host_little(g), false);
  r.u16(n + 1);
  r.u8(n);
  r.bytes(text, n);
  if (n % 2 == 0) r.u8(0);
  send(g, r);
}

void inicgm(G_PLAKOR* g, int mode) {
  if (mode == 2) {
    drwcgm(g, 0, 0, kPenEnd);  // the pending polyline belongs to the picture that ends here
    words(g, {0x00A0});    // END PICTURE
    ++g->ncgpic;
    picture(g);
    return;
  }
  string_element(g, 0x003F, g->cfil);  // BEGIN METAFILE
  words(g, {0x1022, g->ncgver});       // METAFILE VERSION

  // METAFILE DESCRIPTION: five quoted items separated by commas.
  char desc[200];
  qqscpy(desc, g->ncgver == 1 ? "\"ProfileId:CALS" : "\"ProfileId:WebCGM", 199);
  qqscat(desc, "\",\"ProfileEd:1.0\",\"Source:PLAKOR ", 199);
  char num[24];
  qqfcha(getver(), 1, num, sizeof num, 0);
  qqscat(desc, num, 199);
  std::tm t;
  clock_now(&t);
  const int year = t.tm_year + 1900 < 0 ? 0 : t.tm_year + 1900 > 9999 ? 9999 : t.tm_year + 1900;
  const int date = year * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
  qqicha(date, num, sizeof num, 8, 1);
  qqscat(desc, "\",\"Date:", 199);
  qqscat(desc, num, 199);
  qqscat(desc, "\",\"ColourClass:colour\"", 199);
  string_element(g, 0x105F, desc);

  raw(g, {0x11, 0x66, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x01});  // METAFILE ELEMENT LIST: drawing set
  g->ncgpic = 1;
  picture(g);
}

void drwcgm(G_PLAKOR* g, real x, real y, int code) {
  auto p = path(g);
  if (code == kPenCreate) {
    if (!p.open()) warnin(g, 53);  // a buffer left by an earlier picture is replaced
    return;
  }
  if (!p.ready()) return;
  switch (code) {
    case kPenDraw:  // equal consecutive points are kept
      p.draw(vdc(x), vdc(y), [g] { write_polyline(g); });
      break;
    case kPenMove:
      p.move(vdc(x), vdc(y), [g] { write_polyline(g); });
      break;
    case kPenFlush:
      p.flush([g] { write_polyline(g); });
      break;
    case kPenEnd:
      write_polyline(g);
      p.close();
      break;
    default:
      break;
  }
}

void cgmpnt(G_PLAKOR* g, real x, real y, int pen) {
  const real s = g->xscf;
  if (g->ipgmod != 1)
    drwcgm(g, (x + g->xpgoff) * s, (static_cast<real>(g->nyres) - y) * s, pen);
  else
    drwcgm(g, (y + g->xpgoff) * s, x * s, pen);
}

void cgmclr(G_PLAKOR* g, int red, int green, int blue) {
  drwcgm(g, 0, 0, kPenFlush);
  raw(g, {0x50, 0x83, red & 0xff, green & 0xff, blue & 0xff, 0x00});  // LINE COLOUR
}

void cgmfin(G_PLAKOR* g) {
  drwcgm(g, 0, 0, kPenEnd);
  raw(g, {0x00, 0xA0, 0x00, 0x40});  // END PICTURE, END METAFILE
}

}  // namespace plk
