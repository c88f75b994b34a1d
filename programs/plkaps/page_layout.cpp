// The converter's page layout: text pages one, two or four to a sheet of the library's
// PostScript page, each with an optional header bar and border; long lines wrapped, tabs
// expanded, a range of pages drawn.
#include <cstdio>
#include <cstring>

#include "common/line_reader.hpp"
#include "common/utl_options.hpp"
#include "plakor.h"
#include "plkaps/aps_settings.hpp"

namespace aps {

namespace {

constexpr int kLineBuffer = 1000;

// The working values of one conversion.
struct Layout {
  int nxoff, nyoff, nwpage, nhpage;
  int nhead, nhtit, nxdlta, nydlta, nspace;
  int height, chars;
  int ipage = 1;
  int form;
};

// The header's date text, made by the first header of the process.
const char* header_date() {
  static char date[utl::kMessageLen + 1] = "";
  if (!date[0]) {
    utl::StringCopy(date, utl::GetDateString(), utl::kMessageLen);
    utl::StringAppend(date, ", ", utl::kMessageLen);
    utl::StringAppend(date, utl::GetTimeString(), utl::kMessageLen);
  }
  return date;
}

// The corner of the current page's frame on the sheet.
void frame_origin(const Layout& l, int* x, int* y) {
  *x = l.nxoff;
  *y = l.nyoff;
  if ((l.form == 2 || l.form == 4) && l.ipage % 2 == 0) *x += l.nwpage + l.nspace;
  if (l.form == 4 && ((l.ipage - 1) % 4 == 2 || (l.ipage - 1) % 4 == 3)) *y += l.nhpage + l.nspace;
}

void frame(int x, int y, int w, int h) {
  const int x2 = x + w - 1, y2 = y + h - 1;
  line(x, y, x2, y);
  line(x2, y, x2, y2);
  line(x2, y2, x, y2);
  line(x, y2, x, y);
}

void PlotHeader(const ApsSettings& s, const Layout& l) {
  int x, y;
  frame_origin(l, &x, &y);
  const float g = l.form == 4 ? 225.0f / 255 : 205.0f / 255;
  recfll(x, y, l.nwpage, l.nhead, intrgb(g, g, g));
  frame(x, y, l.nwpage, l.nhead);
  height(l.nhtit);
  psfont("Helvetica");
  char page_text[32];
  std::snprintf(page_text, sizeof page_text, "Page %d", l.ipage);
  const int w = nlmess(page_text);
  const int ty = y + (l.nhead - l.nhtit) / 2;
  messag(page_text, x + l.nwpage - w - l.nxdlta, ty);
  int t = 0;
  if (s.itime == 1) {
    t = nlmess(header_date());
    messag(header_date(), x + l.nxdlta, ty);
  }
  psfont("Helvetica-Bold");
  const int f = nlmess(s.cinp);
  messag(s.cinp, s.itime == 1 ? x + t + (l.nwpage - t - f - w) / 2 : x + (l.nwpage - f) / 2, ty);
}

void PlotBorder(const Layout& l) {
  int x, y;
  frame_origin(l, &x, &y);
  frame(x, y, l.nwpage, l.nhpage);
}

// True when the text holds multi-byte UTF-8 sequences and nothing that is not UTF-8.
bool utf8_text(plk::ByteReader text) {
  bool multibyte = false;
  int follow = 0;
  while (text.left() > 0) {
    const int c = text.u8();
    if (follow > 0) {
      if ((c & 0xC0) != 0x80) return false;
      --follow;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3, multibyte = true;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2, multibyte = true;
    } else if (c >= 0xC2 && c <= 0xDF) {
      follow = 1, multibyte = true;
    } else if (c >= 0x80) {
      return false;
    }
  }
  return multibyte && follow == 0;
}

}  // namespace

void ReplaceTabs(char* text) {
  char out[kLineBuffer + 1];
  int col = 0;
  for (const char* p = text; *p && col < kLineBuffer; ++p) {
    if (*p == '\t') {
      do out[col++] = ' ';
      while (col % 8 != 0 && col < kLineBuffer);
    } else if (*p == '\b') {
      if (col > 0) --col;
    } else if (*p != '\n' && *p != '\r') {
      out[col++] = *p;
    }
  }
  out[col] = '\0';
  std::memcpy(text, out, static_cast<std::size_t>(col) + 1);
}

int ConvertFile(const ApsSettings& s, plk::ByteReader text, const char* output) {
  const int nxres = 1950, nyres = 2800;
  Layout l{};
  int nxpag = s.nxpag, nypag = s.nypag;
  if (s.nxoffs + nxpag > nxres) nxpag = nxres - s.nxoffs;
  if (s.nyoffs + nypag > nyres) nypag = nyres - s.nyoffs;
  // A form other than 2 and 4 is laid out as one page per sheet.
  l.form = s.iform == 2 || s.iform == 4 ? s.iform : 1;
  l.nxoff = s.nxoffs, l.nyoff = s.nyoffs, l.nwpage = nxpag, l.nhpage = nypag;
  int page_w = nxres, page_h = nyres;
  if (l.form == 1) {
    l.height = 22, l.chars = 80, l.nhead = 70, l.nhtit = 27, l.nxdlta = 30, l.nydlta = 40, l.nspace = 100;
  } else if (l.form == 2) {
    page_w = nyres, page_h = nxres;
    l.height = 17, l.chars = 80, l.nhead = 60, l.nhtit = 22, l.nxdlta = 30, l.nydlta = 35, l.nspace = 100;
    l.nwpage = (nypag - 100) / 2, l.nhpage = nxpag;
    l.nxoff = 50 - s.nyoffs, l.nyoff = s.nxoffs;
  } else {
    l.height = 15, l.chars = 64, l.nhead = 40, l.nhtit = 17, l.nxdlta = 15, l.nydlta = 20, l.nspace = 50;
    l.nwpage = (nxpag - 50) / 2, l.nhpage = (nypag - 50) / 2;
  }
  if (s.iheigh) l.height = s.nheigh;
  if (s.imxcha) l.chars = s.nmxcha;
  if (l.chars > kLineBuffer) l.chars = kLineBuffer;
  page(page_w, page_h);
  metafl("ps");
  setfil(output);
  if (!utl::StartFilePlot(output, "plkaps")) return 1;
  unit(nullptr);
  // The Latin codings read the file's own 8-bit text: ISO 8859-1, or UTF-8 when it is that.
  if (s.icoding == 1 || s.icoding == 2) chacod(utf8_text(text) ? "UTF8" : "ISO1");
  if (s.icoding == 3)
    for (const ShiftCharacter& c : s.shifts)
      if (c.on) {
        const char text[2] = {c.character, '\0'};
        eushft(c.keyword, text);
      }
  int y = l.nyoff, x = l.nxoff, lower = 0, count = 0;
  char buffer[kLineBuffer + 1];
  const int step = static_cast<int>(l.height * s.xlinsp);
  bool done = false;
  // Lines of at most 999 characters; a longer one comes in pieces, each a line of its own.
  utl::LineReader lines(text);
  while (!done && lines.next(buffer, kLineBuffer - 1)) {
    ReplaceTabs(buffer);
    char* rest = buffer;
    do {
      ++count;
      auto beyond = [&](int p) { return (s.nmxpag != 0 && p > s.nmxpag) || (s.npages != 0 && p > s.npage1 + s.npages - 1); };
      if ((s.nmxrec != 0 && count > s.nmxrec) || y + l.height > l.nhpage + l.nyoff) {
        const bool fills = l.form == 1 || (l.form == 2 && l.ipage % 2 == 0) || (l.form == 4 && l.ipage % 4 == 0);
        // The sheet closes only when a page follows: the last page drawn leaves no empty sheet.
        if (l.ipage >= s.npage1 && fills && !beyond(l.ipage + 1)) newpag();
        ++l.ipage;
        count = 1;
      }
      if (beyond(l.ipage)) {
        done = true;
        break;
      }
      const bool drawn = l.ipage >= s.npage1;
      if (count == 1) {
        if (s.idouble == 1) {
          int r = nxres - nxpag - 30 - s.nxoffs;
          if (r < 0) r = 0;
          if (l.form == 1) l.nxoff = l.ipage % 2 == 1 ? s.nxoffs : r;
          else if (l.form == 2) l.nyoff = l.ipage % 4 == 3 || l.ipage % 4 == 0 ? r : s.nxoffs;
          else l.nxoff = l.ipage % 8 >= 5 || l.ipage % 8 == 0 ? r : s.nxoffs;
        }
        if (drawn) {
          chaspc(0.0f);
          if (s.iheader == 1) PlotHeader(s, l);
          if (s.iborder == 1) PlotBorder(l);
        }
        x = l.nxoff + (s.iborder == 1 ? l.nxdlta : 0);
        if ((l.form == 2 || l.form == 4) && l.ipage % 2 == 0) x += l.nwpage + l.nspace;
        y = l.nyoff + (s.iheader == 1 ? l.nydlta + l.nhead : 0);
        lower = l.form == 4 && ((l.ipage - 1) % 4 == 2 || (l.ipage - 1) % 4 == 3) ? l.nhpage + l.nspace : 0;
        if (drawn) {
          height(l.height);
          psfont(s.cfont);
          chaspc(-0.05f);
        }
      }
      // The part beyond the line length waits for the next output line.
      char segment[kLineBuffer + 1];
      const int len = static_cast<int>(std::strlen(rest));
      const int n = len > l.chars ? l.chars : len;
      std::memcpy(segment, rest, static_cast<std::size_t>(n));
      segment[n] = '\0';
      rest += n;
      if (drawn && n > 0) messag(segment, x, y + lower);
      y += step;
    } while (*rest);
  }
  plkfin();
  return 0;
}

}  // namespace aps
