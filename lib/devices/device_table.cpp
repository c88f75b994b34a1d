// Device selection: the keyword table, the device numbers and their file extensions.
#include <cstring>

#include "core/messages.hpp"
#include "devices/plot_files.hpp"
#include "devices/window_queries.hpp"
#include "generated/bodies.hpp"

namespace plk {

namespace {

struct DeviceKey {
  char key[5];
  int number;
};

// Searched in this order; the first equal entry decides (XWIN and XWI1 are both window slot 1).
constexpr DeviceKey kDevices[] = {
    {"GKSP", 201}, {"CGM ", 211}, {"HPGL", 401}, {"HPA4", 402}, {"HPA3", 403}, {"HPA2", 404},
    {"HPA1", 405}, {"CONS", 101}, {"POST", 501}, {"PSCL", 502}, {"XWIN", 72},  {"XWI1", 72},
    {"XWI2", 73},  {"XWI3", 74},  {"XWI4", 75},  {"XWI5", 76},  {"XWI6", 77},  {"XWI7", 78},
    {"XWI8", 79},  {"XWND", 80},  {"TIFF", 601}, {"IMAG", 602}, {"VIRT", 603}, {"PNG ", 604},
    {"JAVA", 701}, {"WMF ", 221}, {"EMF ", 231}, {"PPM ", 605}, {"PDF ", 511}, {"EPS ", 503},
    {"BMP ", 606}, {"PS  ", 504}, {"SVG ", 801}, {"IPE ", 802}, {"GIF ", 607}, {"GL  ", 81},
};
static_assert(sizeof kDevices / sizeof kDevices[0] == 36);

struct Extension {
  int first, last;
  const char* text;
};

constexpr Extension kExtensions[] = {
    {201, 201, "met"}, {211, 211, "cgm"}, {401, 405, "hpg"}, {501, 502, "psc"}, {601, 601, "tif"},
    {602, 602, "img"}, {604, 604, "png"}, {221, 221, "wmf"}, {231, 231, "emf"}, {605, 605, "ppm"},
    {511, 511, "pdf"}, {503, 503, "eps"}, {606, 606, "bmp"}, {504, 504, "ps"},  {801, 801, "svg"},
    {802, 802, "ipe"}, {607, 607, "gif"}, {701, 701, "java"},
};

}  // namespace

int qqgdnr(G_PLAKOR* g, const char* keyword) {
  char key[5];
  qqkey4(keyword, key);
  if (std::strcmp(key, "MET1") >= 0 && std::strcmp(key, "MET9") <= 0) return 80;
  for (const DeviceKey& d : kDevices)
    if (std::memcmp(key, d.key, 4) == 0) return d.number;
  warnc1(g, 2, keyword);
  return 0;
}

int qqgfxt(int ndev, char* ext, int len) {
  const char* text = "   ";  // screens, the memory image and unknown numbers
  for (const Extension& e : kExtensions)
    if (ndev >= e.first && ndev <= e.last) text = e.text;
  int n = 0;
  for (; n < len && text[n]; ++n) ext[n] = text[n];
  if (len >= 0) ext[n] = '\0';
  return n;
}

void metafl(G_PLAKOR* g, const char* cdev) {
  g->nunit = 6;
  g->punit = nullptr;
  int number = qqgdnr(g, cdev);
  if (number == 0) return;
  if (number == 101) {  // CONS: a window when a display can be opened, else a GKSPAK file
    int ok = 0;
    qqwchk(&ok);
    number = ok ? 80 : 201;
  } else if (number == 81) {
    int status = 0;
    qqwsta(g, 0, &status);
    if (status != 1) {
      qqerror(g, 181, "OPENGL is not supported");
      number = 80;
    }
  }
  g->ndev = number;
  qqkey4(cdev, g->cmeta);  // the keyword as written (CONS, MET1 ...), not the resolved device
  g->imetfl = 1;
}

}  // namespace plk
