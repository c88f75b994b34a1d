// Device selection: the keyword table, the device numbers and their file extensions.
#include <cstring>

#include "core/messages.hpp"
#include "devices/device_numbers.hpp"
#include "generated/bodies/files.hpp"
#include "plot/plot_files.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

struct DeviceKey {
  char key[5];
  int number;
};

// Searched in this order; the first equal entry decides (XWIN and XWI1 are both window slot 1).
constexpr DeviceKey kDevices[] = {
    {"GKSP", kGkspak},          {"CGM ", kCgm},             {"HPGL", kHpgl},            {"HPA4", kHpglA4},
    {"HPA3", kHpglA3},          {"HPA2", kHpglA2},          {"HPA1", kHpglA1},          {"CONS", kConsole},
    {"POST", kPost},            {"PSCL", kPscl},            {"XWIN", kWindowSlot1},     {"XWI1", kWindowSlot1},
    {"XWI2", kWindowSlot1 + 1}, {"XWI3", kWindowSlot1 + 2}, {"XWI4", kWindowSlot1 + 3}, {"XWI5", kWindowSlot1 + 4},
    {"XWI6", kWindowSlot1 + 5}, {"XWI7", kWindowSlot1 + 6}, {"XWI8", kWindowSlot8},     {"XWND", kWindow},
    {"TIFF", kTiff},            {"IMAG", kImag},            {"VIRT", kVirt},            {"PNG ", kPng},
    {"JAVA", kJava},            {"WMF ", kWmf},             {"EMF ", kEmf},             {"PPM ", kPpm},
    {"PDF ", kPdf},             {"EPS ", kEps},             {"BMP ", kBmp},             {"PS  ", kPs},
    {"SVG ", kSvg},             {"IPE ", kIpe},             {"GIF ", kGif},             {"GL  ", kOpenGl},
};
static_assert(sizeof kDevices / sizeof kDevices[0] == 36);

struct Extension {
  int first, last;
  const char* text;
};

constexpr Extension kExtensions[] = {
    {kGkspak, kGkspak, "met"}, {kCgm, kCgm, "cgm"}, {kHpgl, kHpglA1, "hpg"}, {kPost, kPscl, "psc"},
    {kTiff, kTiff, "tif"},     {kImag, kImag, "img"}, {kPng, kPng, "png"},   {kWmf, kWmf, "wmf"},
    {kEmf, kEmf, "emf"},       {kPpm, kPpm, "ppm"},   {kPdf, kPdf, "pdf"},   {kEps, kEps, "eps"},
    {kBmp, kBmp, "bmp"},       {kPs, kPs, "ps"},      {kSvg, kSvg, "svg"},   {kIpe, kIpe, "ipe"},
    {kGif, kGif, "gif"},       {kJava, kJava, "java"},
};

}  // namespace

int qqgdnr(G_PLAKOR* g, const char* keyword) {
  char key[5];
  qqkey4(keyword, key);
  if (std::strcmp(key, "MET1") >= 0 && std::strcmp(key, "MET9") <= 0) return kWindow;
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
  if (number == kConsole) {  // a window when a display can be opened, else a GKSPAK file
    int ok = 0;
    qqwchk(&ok);
    number = ok ? kWindow : kGkspak;
  } else if (number == kOpenGl) {
    int status = 0;
    qqwsta(g, 0, &status);
    if (status != 1) {
      qqerror(g, 181, "OPENGL is not supported");
      number = kWindow;
    }
  }
  g->ndev = number;
  qqkey4(cdev, g->cmeta);  // the keyword as written (CONS, MET1 ...), not the resolved device
  g->imetfl = 1;
}

}  // namespace plk
