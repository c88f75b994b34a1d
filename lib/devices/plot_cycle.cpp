// The plot cycle: plkini starts a plot on the chosen device (window, or plot file with its
// header and device factor xscf), plkfin ends it (trailer, file closed with its errors reported,
// error file and protocol). Also the usage log and the date and time texts.
#include "devices/plot_cycle.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "core/clock.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "core/pen_path.hpp"
#include "core/reset.hpp"
#include "devices/cgm.hpp"
#include "devices/dispatch.hpp"
#include "devices/gkspak.hpp"
#include "devices/pdf.hpp"
#include "devices/hpgl.hpp"
#include "devices/ipe.hpp"
#include "devices/java_applet.hpp"
#include "devices/plot_files.hpp"
#include "devices/plot_services.hpp"
#include "devices/postscript.hpp"
#include "devices/svg.hpp"
#include "devices/wmf_emf.hpp"
#include "generated/bodies.hpp"
#include "raster/window_layer.hpp"

namespace plk {

namespace {

// Device numbers as held in ndev. plkini sends numbers below 101 to the window path plki01 and the
// others to the file path plki02 and plki03.
constexpr int kGkspak = 201, kCgm = 211, kWmf = 221, kEmf = 231, kPdf = 511, kEps = 503, kPs = 504;
constexpr int kVirt = 603, kPpm = 605, kSvg = 801, kIpe = 802;
constexpr int kLineBuffer = 82;  // 80 characters, the newline and a terminator
constexpr int kBoxMax = 700;     // the protocol box holds at most 650 characters

// The usage log is written once per process; the lock keeps two threads from both writing it.
std::atomic<bool> usage_logged{false};
std::mutex usage_mutex;

// One buffer per thread, sized for "dd.mm.yyyy" and its terminator. The pointer dddate returns is
// good until the same thread calls it again; ddtime has its own buffer, so both texts can be in
// use together.
thread_local char date_text[11];
thread_local char time_text[9];

// round(v) = v + 0.5 cut, held within the page sizes the library can work with.
int round_page(double v) {
  // The bounds are tested before the cast because converting NaN or a huge double to int is
  // undefined. The negated comparison also turns NaN into 0. Example: 1400.67 becomes 1401.17 and
  // is cut to 1401.
  const double t = v + 0.5;
  if (!(t > 0)) return 0;
  if (t > 1e8) return 100000000;
  return static_cast<int>(t);
}

double dmin(double a, double b) { return b < a ? b : a; }

// plklog with the caller's routine name kept for its own later messages.
void usage_log(G_PLAKOR* g) {
  if (!policy(g).usage_log) return;
  char routine[sizeof g->crout];
  std::memcpy(routine, g->crout, sizeof routine);
  call::plklog(g, "c");
  std::memcpy(g->crout, routine, sizeof routine);
}

// Appends text padded with blanks to `width`: left-justified (blanks after it) or right-justified.
void pad(char* out, const char* text, int width, bool left, int max) {
  // A text longer than `width` is appended whole, not cut; just `max`, the limit handed to qqscat,
  // bounds it.
  const int n = static_cast<int>(std::strlen(text));
  if (left) qqscat(out, text, max);
  for (int i = n; i < width; ++i) qqscat(out, " ", max);
  if (!left) qqscat(out, text, max);
}

// Writes the pending line, flushes and closes the plot file; a failed write or close (a full
// disk) is reported with warning 36.
void close_plot_file(G_PLAKOR* g) {
  // With no stream open there is nothing to write, so a repeated call ends here and does no more
  // than clear the error mark.
  if (!g->nub) {
    g->nuberr = 0;
    return;
  }
  bool ok = g->nuberr == 0;
  const int d = g->ndev;
  if (g->cbuff && d != kWmf && d != kEmf && d != kPdf) {
    // n stays at 80 or less, so the newline put at cbuff[n] still lies inside the 82-byte buffer.
    const int limit = g->nbmax >= 1 && g->nbmax <= 80 ? g->nbmax : 80;
    const int n = g->nbuff < 0 ? 0 : g->nbuff > limit ? limit : g->nbuff;
    if (n > 0) {
      std::size_t len = static_cast<std::size_t>(n);
      // CGM gets a full record without a newline: with nbuff 30 and nbmax 80, bytes 30 to 79
      // become blanks and 80 bytes are written.
      if (d == kCgm) {  // the last record is padded with blanks
        std::memset(g->cbuff + n, ' ', static_cast<std::size_t>(limit - n));
        len = static_cast<std::size_t>(limit);
      } else {
        g->cbuff[n] = '\n';
        ++len;
      }
      if (std::fwrite(g->cbuff, 1, len, g->nub) != len) ok = false;
    }
    g->nbuff = 0;
  }
  // ferror also catches a write that failed earlier in the plot. The stream is closed even when
  // this test fails.
  if (std::fflush(g->nub) != 0 || std::ferror(g->nub)) ok = false;
  if (std::fclose(g->nub) != 0) ok = false;
  g->nub = nullptr;
  g->nuberr = 0;
  if (!ok) warnin(g, 36);
}

// A failed start after the plot file was created: nothing of it stays behind.
void abandon_plot_file(G_PLAKOR* g) {
  // Without an open stream no file is removed and just the line buffer and counters are reset, so
  // a refused name leaves the existing file alone.
  if (g->nub) {
    discard_new_file(g->nub, g->cfil);
    g->nub = nullptr;
  }
  std::free(g->cbuff);
  g->cbuff = nullptr;
  g->nbuff = 0;
  g->nuberr = 0;
}

void close_error_file(G_PLAKOR* g) {
  if (g->perrfl) {
    // punit may be the same stream as perrfl, so it is cleared before the stream is closed.
    if (g->punit == g->perrfl) g->punit = nullptr;
    std::fclose(g->perrfl);
    g->perrfl = nullptr;  // a closed stream is never handed to the next plot's messages
  }
  g->ierrop = 0;
  if (g->nunit == 17) g->nunit = 6;
}

// dprcol can return early when no protocol is wanted; keeping both qqmutex calls out here means
// the second one is reached in that case too.
void protocol(G_PLAKOR* g, int m) {
  qqmutex(0);
  dprcol(g, m);
  qqmutex(1);
}

}  // namespace

// ---- date and time ------------------------------------------------------------------------------

const char* dddate() {
  std::tm t;
  clock_now(&t);
  // The year is held to 0 to 9999 so that it fits the four digits reserved for it.
  const int year = t.tm_year + 1900 < 0 ? 0 : t.tm_year + 1900 > 9999 ? 9999 : t.tm_year + 1900;
  // Each part is converted before the dot that follows it, because the dot goes where the
  // terminator of the two digits was.
  qqicha(t.tm_mday, date_text, 3, 2, 1);
  date_text[2] = '.';
  qqicha(t.tm_mon + 1, date_text + 3, 3, 2, 1);
  date_text[5] = '.';
  qqicha(year, date_text + 6, 5, 4, 1);
  return date_text;
}

const char* ddtime() {
  std::tm t;
  clock_now(&t);
  qqicha(t.tm_hour, time_text, 3, 2, 1);
  time_text[2] = ':';
  qqicha(t.tm_min, time_text + 3, 3, 2, 1);
  time_text[5] = ':';
  qqicha(t.tm_sec, time_text + 6, 3, 2, 1);
  return time_text;
}

// ---- usage log ----------------------------------------------------------------------------------

void plklog(G_PLAKOR* g, const char* text) {
  // A quick test without the lock; it is repeated under the lock, since another thread may have
  // written the entry in between.
  if (usage_logged.load(std::memory_order_acquire)) return;
  if (!text) text = "";
  // The text "none" marks the log as done without writing, so later calls do nothing until
  // rearm_usage_log.
  if (std::strcmp(text, "none") == 0) {
    usage_logged.store(true, std::memory_order_release);
    return;
  }
  std::lock_guard<std::mutex> lock(usage_mutex);
  if (usage_logged.load(std::memory_order_acquire)) return;
  std::FILE* f = sopnfl(g, 18);
  if (!f) return;  // the next call tries again
  // Set as soon as the file is open: a failing write afterwards does not bring a second entry.
  usage_logged.store(true, std::memory_order_release);
  char user[257] = {};
  gusrid(user, sizeof user - 1);
  char head[400] = "";
  pad(head, user, 12, true, 398);
  qqscat(head, " ", 398);
  pad(head, dddate(), 10, false, 398);
  qqscat(head, "  ", 398);
  pad(head, ddtime(), 8, false, 398);
  qqscat(head, " ", 398);
  char version[16];
  qqfcha(getver(), 1, version, sizeof version, 4);
  qqscat(head, version, 398);
  qqscat(head, "  ", 398);
  // The caller's text goes out separately, so its length is not bound by the 400 bytes of head.
  std::fputs(head, f);
  std::fputs(text, f);
  std::fputc('\n', f);
  std::fclose(f);
}

void rearm_usage_log() { usage_logged.store(false, std::memory_order_release); }

// ---- plot start ---------------------------------------------------------------------------------

void defvar(G_PLAKOR* g) {
  // Turns the page size into plot units. With xcmres 2100, ycmres 2970 and xfcuni 1, nxres is
  // 2100, nxldef is 2101 * 2 / 3 rounded to 1401, nxadef is 699 / 2 = 349 and nyadef is 2970 - 300
  // = 2670.
  const double unit = g->xfcuni;
  g->nxres = round_page(g->xcmres / unit);
  g->nyres = round_page(g->ycmres / unit);
  g->nxldef = round_page((g->nxres + 1.0) * 2 / 3);
  g->nyldef = round_page((g->nyres + 1.0) * 2 / 3);
  g->nxadef = (g->nxres - g->nxldef) / 2;
  g->nyadef = g->nyres - round_page(300 / unit);
  g->npagnr = 1;
}

void qqlang(G_PLAKOR* g, int mode) {
  int code = 31, value = mode;
  qqwext(g, &code, &value);
}

// nlev doubles as the failure flag: it is 1 from the start, and a step that fails sets it to 0,
// which ends the start before resall restores the defaults.
void plkini(G_PLAKOR* g) {
  g->nlev = 1;
  g->nplvec = 0;
  g->nplerr = 0;
  g->isymfl = 0;
  g->nplray = 0;
  g->nnans = 0;
  g->nnouts = 0;

  // The background mode of this plot: AUTO leaves the page unfilled on the paper-like formats.
  const int d0 = g->ndev;
  g->inoers = g->iscrmd;
  if (g->iscrmd == 4)
    g->inoers = d0 == kPdf || d0 == kEps || d0 == kPs || d0 == kSvg || d0 == kIpe || d0 == kEmf ? 2 : 0;
  if (g->ndev == 0) {
    g->ndev = kGkspak;
    qqscpy(g->cmeta, "GKSP", 4);
  }
  g->ihwcop = 2;
  usage_log(g);
  // Must come before the window size is chosen, which compares nxres and nyres.
  defvar(g);

  g->nub = nullptr;
  g->nxwind = 0;
  g->nywind = 0;
  // A nonzero iwind takes the user's window size, and 1 takes the user's position as well. With 0
  // the size follows the page shape; a square page gets the upright 603 x 853.
  if (g->iwind != 0) {
    g->nwwind = g->nwusrw;
    g->nhwind = g->nhusrw;
    if (g->iwind == 1) {
      g->nxwind = g->nxusrw;
      g->nywind = g->nyusrw;
    }
  } else {
    g->nwwind = g->nxres > g->nyres ? 853 : 603;
    g->nhwind = g->nxres > g->nyres ? 603 : 853;
  }
  g->ndepth = 8;

  if (g->ndev < 101) {
    plki01(g);
  } else {
    plki02(g);
    if (g->nlev == 0) return;
    plki03(g);
  }
  if (g->nlev != 1) return;
  if (g->iwinap != 1 && g->ierrdv == 0) g->perrfl = nullptr;
  resall(g);
  qqlang(g, 1);
}

// Devices 72 to 79 map to window slots 1 to 8; 80, 81 and anything out of range use slot 1.
void plki01(G_PLAKOR* g) {
  int slot = g->ndev == 80 || g->ndev == 81 ? 1 : g->ndev - 71;
  if (slot < 1 || slot > 8) slot = 1;
  g->iwinid = slot;
  int w = g->nxres, h = g->nyres;
  // Only the local copies are exchanged; nxres and nyres keep the page as defined.
  if (g->ipgmod == 1) std::swap(w, h);
  const int option = g->iwintp * 100 + g->iwinjs * 10 + g->inoers;
  int out1 = 0, out2 = 0;
  // qqwini gets the window fields by address and may change them, so the scaling is worked out
  // after it, from the values it leaves.
  if (qqwini(g, g->ndev, w, h, g->iwind, &g->nxwind, &g->nywind, &g->nwwind, &g->nhwind, &g->ndepth,
             g->iclrmd, &out1, &out2, g->ix11md, option) != 0) {
    g->nlev = 0;
    return;
  }
  // One is taken off because pixels count from 0: the page end falls on the last pixel. An 853 x
  // 603 window and a 2970 x 2100 page give the smaller of 852 / 2970 and 602 / 2100, about 0.2867.
  const double ww = g->nwwind - 1.0, wh = g->nhwind - 1.0;
  double s = dmin(ww / (w > 0 ? w : 1), wh / (h > 0 ? h : 1));
  // This cap keeps a small page from being blown up to fill the window: a 1000 x 700 page would
  // fit at 0.852, but with both factors 1 it gets 852 / 2969, about 0.287.
  if (g->isclmd == 0) s = dmin(s, g->xfcuni * g->xsclfc * (h < w ? ww : wh) / 2969);
  g->xscf = static_cast<real>(s);
  const int i = slot - 1;
  g->xsclwn[i] = g->xscf;
  g->nxarwn[i] = static_cast<short>(g->nxwind);
  g->nyarwn[i] = static_cast<short>(g->nywind);
  g->nwarwn[i] = static_cast<short>(g->nwwind);
  g->nharwn[i] = static_cast<short>(g->nhwind);
  g->nxpgwn[i] = g->nxres;
  g->nypgwn[i] = g->nyres;
}

void plki02(G_PLAKOR* g) {
  // cfil is changed in place when a versioned name is chosen, so the user's name is kept in cfl1
  // and restored for each later plot. Without a user name the default is "plakor." and the
  // device's extension.
  if (g->nfil == 1) {
    qqscpy(g->cfl1, g->cfil, 256);
    g->nfil = 2;
  } else if (g->nfil == 2) {
    qqscpy(g->cfil, g->cfl1, 256);
  } else {
    char ext[8] = {};
    qqgfxt(g->ndev, ext, 4);
    qqscpy(g->cfil, "plakor.", 256);
    qqscat(g->cfil, ext, 256);
  }

  g->nbmax = 80;
  g->nbuff = 0;
  std::free(g->cbuff);
  g->cbuff = static_cast<char*>(std::calloc(kLineBuffer, 1));
  if (!g->cbuff) {
    warnin(g, 53);
    g->nlev = 0;
    return;
  }
  const int d = g->ndev;
  if (d == kWmf || d == kEmf || d == kPdf || d == kVirt) return;  // these make their own files
  if (d == 701) java_file_name(g->cfil);  // javac wants a public class in the file of its name

  std::FILE* f = nullptr;
  // cfil may come back as another version of the name; the protocol and abandon_plot_file use that
  // final name.
  const int rc = open_plot_file(g, g->cfil, &f);
  if (rc != 0) {
    warnin(g, rc);  // 168-170 carry their text in cerr; 36 "File error"
    abandon_plot_file(g);
    g->nlev = 0;
    return;
  }
  g->nub = f;
  g->nuberr = 0;
}

void plki03(G_PLAKOR* g) {
  const int d = g->ndev;
  const double a = static_cast<double>(g->xsclfc) * g->xfcuni;
  // With isclmd 0 the page is reduced to fit the device but not enlarged past its natural size,
  // which the caps below express.
  const bool down = g->isclmd == 0;
  const double wmax = g->nxres > g->nyres ? g->nxres : g->nyres;
  const double wmin = g->nxres > g->nyres ? g->nyres : g->nxres;
  double pw = g->nxres, ph = g->nyres;
  if (g->ipgmod == 1) std::swap(pw, ph);
  if (pw <= 0) pw = 1;
  if (ph <= 0) ph = 1;
  const double ww = g->nwwind - 1.0, wh = g->nhwind - 1.0;
  // The window-sized devices: the page fitted into the window size.
  auto window_fit = [&] {
    double s = dmin(ww / pw, wh / ph);
    if (down) s = dmin(s, a * (pw > ph ? ww : wh) / 2969);
    return s;
  };
  // The PostScript and PDF paper: 5600 x 3900 device units, or twice the hardware page.
  auto paper_fit = [&](double factor) {
    // l is the long side of the paper and sh the short one. A 2970 x 2100 landscape page gives the
    // smaller of 5600 / 2970 and 3900 / 2100, about 1.857, which is below the cap of 2 when a is
    // 1.
    double l = 5600, sh = 3900;
    if (g->ihwpag) {
      l = 2.0 * g->nhwypg;
      sh = 2.0 * g->nhwxpg;
    }
    l *= factor;
    sh *= factor;
    const double xr = g->nxres > 0 ? g->nxres : 1, yr = g->nyres > 0 ? g->nyres : 1;
    return psc_landscape(g) ? dmin(l / xr, sh / yr) : dmin(sh / xr, l / yr);
  };

  double s = g->xscf;
  int depth = 24;
  if (d == kGkspak) {
    depth = 8;
    // The longer page side is scaled to exactly 1, so GKSPAK coordinates are fractions of it.
    s = 1 / (wmax > 0 ? wmax : 1);
  } else if (d == kCgm) {
    s = 2 * a;
  } else if (d == kWmf) {
    s = a * 1440 / 254;
  } else if (d == kEmf || d == 701 || d == kSvg) {
    s = window_fit();
  } else if (d == 401) {
    depth = 8;
    s = 4 * a;
  } else if (d >= 402 && d <= 405) {
    static constexpr double kHpgl[4][2] = {{10870, 7600}, {15970, 10870}, {21360, 13440}, {30280, 21360}};
    depth = 8;
    // Long side is matched to long side, whatever the page orientation. Device 402 with a 2970 x
    // 2100 page gives the smaller of 3.660 and 3.619; device 403 would give 5.176, which the cap
    // brings down to 4 when a is 1.
    s = dmin(kHpgl[d - 402][0] / (wmax > 0 ? wmax : 1), kHpgl[d - 402][1] / (wmin > 0 ? wmin : 1));
    if (down) s = dmin(s, 4 * a);
  } else if (d >= 501 && d <= 504) {
    s = paper_fit(1);
    if (down) s = dmin(s, 2 * a);
  } else if (d == kPdf) {
    // The factor turns the paper size into points: 5600 x 3900 becomes about 793.7 x 552.8, so a
    // 2970 x 2100 landscape page gets about 0.263.
    s = paper_fit(0.5 * 72 / 254);
    if (down) s = dmin(s, 72 * a / 254);
  } else if (d >= 601 && d <= 700) {
    depth = d == kPpm || g->imagfm == 1 ? 24 : 8;
    s = window_fit();
  } else if (d == kIpe) {
    s = 72 * a / 254;
  } else {
    depth = g->ndepth;
  }
  // Stored before the headers are written, because the writers read xscf; inipsc computes its
  // bounding box from it.
  g->ndepth = depth;
  g->xscf = static_cast<real>(s);

  // Headers (the formats belong to the writers).
  if (d == kGkspak) {
    gksini(g);
  } else if (d >= 501 && d <= 504) {
    inipsc(g, g->nub, 0);
  } else if (d == kPdf) {
    pdf_start_plot(g);
  } else if (d == kSvg) {
    qqsvg2(g, static_cast<real>(g->nwwind - 1), static_cast<real>(g->nhwind - 1), 1);
    if (g->inoers != 2) qqsvg4(g, 0, 0, static_cast<real>(g->nwwind), static_cast<real>(g->nhwind), 0, 0, 0);
  } else if (d == kCgm) {
    inicgm(g, 1);
  } else if (d == kWmf || d == kEmf) {
    wmfini(g);
  } else if (d >= 401 && d <= 405) {
    hpgini(g);
  } else if (d == 701) {
    jvaini(g);
  } else if (d == kIpe) {
    qqipe2(g, 0, 0, 1);
  } else if (d >= 601 && d <= 700) {
    int status = 0;
    qqvini(g, g->nxres, g->nyres, &g->nwwind, &g->nhwind, g->iwind, g->inoers, g->imagfm, &status);
    // The plot file already exists at this point, so it is removed along with the line buffer.
    if (status != 0) {
      warnin(g, 53);
      abandon_plot_file(g);
      g->nlev = 0;
    }
  }
}

// ---- plot end -----------------------------------------------------------------------------------

void plkfin(G_PLAKOR* g) {
  qqstrk(g);

  // Work of other subsystems still open at the end of the plot.
  int status = 0;
  // Closing the depth sort still draws, so this has to happen before the writers put out their
  // trailers.
  if (g->idbfop) qqzdbf(g, 1, 0, &status);
  if (g->izbfop) qqzzbf(g, 1, &status);
  if (g->imgopt == 1) imgfin(g);
  if (g->ialpha > 0) qqalpha(g, 2);
  if (g->iplyop) qqply2(g, "", "", 1, &status);

  // m tells dprcol which files to name: 0 none, 1 the plot file, and 10 is added for the error
  // file, so 10 means the error file alone and 11 both.
  int m = 1;
  const int d = g->ndev;
  if (d < 201) {
    m = 0;
    qqwfin(g, g->iwinmd + 10 * (g->iwinmd == 4 ? g->iwinsc : g->ikeyop));
  } else if (d <= 300) {
    qqmove(g, 0, 0);
    if (d == kGkspak)
      gksfin(g);
    else if (d == kCgm)
      cgmfin(g);
    else if (d == kWmf || d == kEmf)
      qqwmf2(g);
  } else if (d <= 500) {
    hpgfin(g);
  } else if (d == kPdf) {
    // The order of these tests matters: PDF (511) and the virtual device (603) lie inside the
    // ranges tested after them.
    qqpdf2(g, 0, 0, 1);
    if (g->ipdfmd & 2) m = 0;  // the document stays in memory: no file to name
  } else if (d <= 600) {
    inipsc(g, g->nub, 1);
  } else if (d == kVirt) {
    m = 0;
    qqvfin(g);
  } else if (d <= 700) {
    qqrfil(g, g->nub, g->cfil, d - 600);
    // The raster file is complete here and is closed before qqvfin. The common close further down
    // then finds no stream.
    close_plot_file(g);
    qqvfin(g);
  } else if (d == 701) {
    jvafin(g);
  } else if (d == kIpe) {
    qqipe2(g, 0, 0, 999);
  }
  if (d == kSvg) qqsvg2(g, 0, 0, 999);
  // Follows every trailer, since their last words may still wait in cbuff; the buffer can be freed
  // only after this.
  close_plot_file(g);
  std::free(g->cbuff);
  g->cbuff = nullptr;
  g->nbuff = 0;
  qqttf3(g);

  g->nlev = 0;
  g->isymfl = 1;
  // Writes an entry only if the attempt in plkini could not open the log or the log was rearmed
  // since.
  usage_log(g);

  // The error file is closed at the end of every plot; the protocol goes into it when asked.
  const bool error_file = g->iwinap == 1 || g->ierrdv != 0;
  if (error_file) {
    if (g->ierrop && g->perrfl) m += 10;
    // The protocol has to be printed before close_error_file ends the stream.
    if (g->iproto == 2) {
      qqerrfil(g);
      protocol(g, m);
    }
    close_error_file(g);
  }
  // The complement of the case above, so protocol is called once per plot; here the error file is
  // already closed and the box goes to the normal output.
  if (!error_file || g->iproto != 2) protocol(g, m);
  if (d < 101) qqwwincb(g);
}

// ---- the protocol box -----------------------------------------------------------------------------

void dprcol(G_PLAKOR* g, int m) {
  if (g->nunit == 0 || g->iproto == 0) return;
  constexpr int kMax = kBoxMax - 1;
  char box[kBoxMax] = "";
  char rule[68];
  // 66 characters and the leading blank make 67 columns, the width the fields of the other lines
  // add up to, for example 5 + 58 + 4 in file_line.
  std::memset(rule, '<', 66);
  rule[66] = '\0';
  char num[32];

  qqscat(box, "\n ", kMax);
  qqscat(box, rule, kMax);

  qqscat(box, "\n <<                END OF PLAKOR / VERSION ", kMax);
  qqfcha(getver(), 1, num, sizeof num, 4);
  qqscat(box, num, kMax);
  const int patch = getplv();
  if (patch == 0) {
    qqscat(box, "   ", kMax);
  } else {
    // A patch number 3 is shown as ".3" padded to three places; without a patch three blanks keep
    // the right edge in line.
    char p[16] = ".";
    qqicha(patch, p + 1, 8, 0, 0);
    pad(box, p, 3, true, kMax);
  }
  qqscat(box, "               <<", kMax);

  qqscat(box, "\n <<  Date    : ", kMax);
  pad(box, dddate(), 10, false, kMax);
  qqscat(box, "  Time    : ", kMax);
  pad(box, ddtime(), 8, false, kMax);
  qqscat(box, "  Pageformat: ", kMax);
  pad(box, g->cpage, 4, false, kMax);
  qqscat(box, "  <<", kMax);

  qqscat(box, "\n <<  Vectors : ", kMax);
  qqicha(g->nplvec, num, sizeof num, 0, 0);
  pad(box, num, 10, true, kMax);
  qqscat(box, "  Warnings: ", kMax);
  qqicha(g->nplerr, num, sizeof num, 0, 0);
  pad(box, num, 8, true, kMax);
  qqscat(box, "  Fileformat: ", kMax);
  pad(box, g->cmeta, 4, false, kMax);
  qqscat(box, "  <<", kMax);

  if (g->nnans != 0) {
    qqscat(box, "\n <<  NaN     : ", kMax);
    qqicha(g->nnans, num, sizeof num, 0, 0);
    pad(box, num, 48, true, kMax);
    qqscat(box, "  <<", kMax);
  }

  auto file_line = [&](const char* label, const char* name, bool with_name) {
    char text[64];
    qqscpy(text, label, 63);
    if (with_name) {
      char cut[49];
      // The labels have 10 characters, so a name cut to 48 fills the 58 places of the line
      // exactly; a longer name loses its end.
      qqscpy(cut, name, 48);
      qqscat(text, cut, 63);
    }
    qqscat(box, "\n <<  ", kMax);
    pad(box, text, 58, true, kMax);
    qqscat(box, "  <<", kMax);
  };
  // With m 0 the metafile line is still printed, but without a name.
  if (m == 10) {
    file_line("Err-file: ", g->cerrfl, true);
  } else {
    file_line("Metafile: ", g->cfil, m != 0);
    if (m >= 10) file_line("Err-file: ", g->cerrfl, true);
  }

  qqscat(box, "\n ", kMax);
  qqscat(box, rule, kMax);
  qqscat(box, "\n\n", kMax);
  // The box is built completely and printed in one call.
  qqprint(g, box);
}

}  // namespace plk
