// The device table: one row per device with its keyword, file extension, writer family and what
// it can do, by name. The library asks the row (device_row(g->ndev).ps_fonts, device_can(g,
// Ability::kPages)) and never tests a device number itself; the rare operations of each family
// are its table in dispatch/device_ops.hpp, and the per-point dispatch (xjdraw, qqsclr) picks
// the writer by the row's family. A row is constant data, and every int has one.
#pragma once
#include <climits>
#include <cstdint>
#include <initializer_list>

#include "core/gate.hpp"
#include "devices/device_numbers.hpp"

namespace plk {

// The writer families. Each has one table of rare operations (cycle/device_families.cpp); the
// per-point dispatch (dispatch/dispatch.cpp) picks the same writer by the family.
enum class DeviceFamily : unsigned char {
  kNone,             // no writer: the numbers between the families' ranges
  kWindowLayer,      // the screens, drawn by the window layer (device 0, none chosen yet, too)
  kConsoleRange,     // the console range: a new page erases it, nothing else reaches it
  kGkspakFile,       // the GKSPAK metafile
  kCgmFile,          // the binary CGM metafile
  kWmfFile,          // the Windows Metafile
  kEmfFile,          // the Enhanced Metafile (one writer with WMF)
  kHpglPlotter,      // the HPGL plotters
  kPostScriptFile,   // PostScript: POST, PSCL, EPS, PS
  kPdfFile,          // PDF
  kMemoryImage,      // the raster files and the image in memory
  kJavaApplet,       // the Java applet source
  kSvgFile,          // SVG
  kIpeFile,          // IPE
};
inline constexpr int kFamilyCount = 14;

// What a device can do. A row holds a set of them; callers ask for one by its name.
enum class Ability : std::uint64_t {
  kInWindow = 1ull << 0,            // drawn in a window of the window layer (its pixels, fonts, picture)
  kMemoryImage = 1ull << 1,         // drawn into the memory image of the window-layer record
  kPlotFile = 1ull << 2,            // the plot leaves a file (not a screen or the console)
  kWriterOwnsFile = 1ull << 3,      // the plot cycle opens no file: the writer opens its own, or none
  kClassFile = 1ull << 4,           // the file is named for the class it holds (Java)
  kBlockRecords = 1ull << 5,        // the line buffer writes binary records of fixed length (CGM)
  kNormalisedUnits = 1ull << 6,     // coordinates normalised to the page: xscf is no pixel size
  kPixelUnits = 1ull << 7,          // counts in device pixels that nxpixl and nypixl can give
  kPages = 1ull << 8,               // newpag starts a new page (a screen's is erased)
  kBackground = 1ull << 9,          // the page has a background that the reverse mode changes
  kAutoNoBackground = 1ull << 10,   // the background mode AUTO leaves its page unfilled
  kStartsInForeground = 1ull << 11, // the foreground colour is set on the device as the plot starts
  kLivePalette = 1ull << 12,        // a changed colour entry reaches the device's palette at once
  kResetsColour = 1ull << 13,       // colours are written by value: a changed table is set again
  kGreyScale = 1ull << 14,          // a grey-scale device: the plot starts in the reversed grey table
  kSmallTable = 1ull << 15,         // knows only the small colour table
  kWhitePaper = 1ull << 16,         // prints on white paper: white and black are turned for it
  kRampsOnWhite = 1ull << 17,       // the ramp tables draw in entry 0 on a background of entry 255
  kRampWhiteIsBlack = 1ull << 18,   // the colour WHITE of a ramp table is black
  kReversedKeepsRoles = 1ull << 19, // a reversed table keeps foreground and background in place
  kSmoothFill = 1ull << 20,         // shades polygons smoothly (crvqdr, crvtri)
  kSeamedFills = 1ull << 21,        // neighbouring fills show a seam: they are outlined or overlap
  kPixelFrames = 1ull << 22,        // frames drawn as device pixels
  kNoRoundSymbols = 1ull << 23,     // its own symbols leave the circles to the lines (OpenGL)
  kPictures = 1ull << 24,           // takes included pictures (incfil, veklogo)
  kWindowsFonts = 1ull << 25,       // hwfont takes a Windows font name for it
  kFittedBrackets = 1ull << 26,     // brackets of a device font need no space of their own
  kNoCopyrightGlyph = 1ull << 27,   // its standard fonts lack the copyright sign: the strokes draw it
  kTrueColourOnly = 1ull << 28,     // the image is always RGB, whatever the image format (PPM)
  kPageImage = 1ull << 29,          // its page can be held as pixels (image mode: the window captured,
                                  // the memory image, a PostScript or PDF page image), so the
                                  // z-buffer and shaded 3-D objects can draw on it
  kPdfImagePath = 1ull << 30,       // its page images go through the PDF writer: sized in points, a
                                    // z-buffer's image with its white background masked
  kTriangleProcedure = 1ull << 31,  // its prolog defines a triangle fill (tri), which the one-colour
                                    // triangles of shaded output take (PostScript)
  kImageIntoPage = 1ull << 32,      // its page image is an RGBA memory image that goes into the page
                                    // as one picture when image mode ends (PostScript, PDF)
  kOpenGl = 1ull << 33,             // an OpenGL window: lines join remembered points, depths and
                                    // colours are GL's buffers
  kWindowSlots = 1ull << 34,        // a window device: the extra windows (opnwin ...) and the window
                                    // title work on it
  kWholeScreen = 1ull << 35,        // its window takes the screen's free area (XWND), not two thirds
  kConsoleChoice = 1ull << 36,      // metafl makes it a window where a display opens, else a GKSPAK
                                    // file
};

// How the plot start fits the page to a device that is not a window: the device factor xscf.
enum class PageFit : unsigned char {
  kKeep,             // xscf stays
  kNormalised,       // 1 / the longer side of the page
  kCgmUnits,         // 2 a (a = the scaling factor times the unit factor)
  kTwips,            // a 1440 / 254
  kWindowSize,       // the page in the window size
  kPlotterUnits,     // 4 a
  kPlotterPaper,     // the paper of the row, at most 4 a when scaled down
  kPostScriptPaper,  // the PostScript paper, at most 2 a when scaled down
  kPdfPaper,         // the PostScript paper in points, at most 72 a / 254 when scaled down
  kPoints,           // 72 a / 254
};

// Where the window of a screen opens on the screen when the program gives no position (window
// position mode 0): a corner, the middle, or a step down a cascade from the upper left.
enum class WindowPlace : unsigned char { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kMiddle, kCascade };

// The program that shows a plot file (symfil).
enum class Viewer : unsigned char { kNone, kDriver, kImageDriver, kAppletDriver };

// The colour depth of a raster file that its image format decides (imgfmt).
inline constexpr unsigned char kDepthOfImageFormat = 1;

struct DeviceRow {
  int first = 0, last = 0;       // the device numbers of the row (a range: numbers no keyword gives)
  const char* keyword = "";      // the metafl keyword, blank-padded to 4 ("" for a range)
  const char* extension = "   ";  // of the plot file ("   " without one)
  DeviceFamily family = DeviceFamily::kNone;
  std::uint64_t abilities = 0;
  PageFit fit = PageFit::kKeep;
  unsigned char depth = 0;       // the colour depth the plot starts with (8, 24, kDepthOfImageFormat;
                                 // 0 keeps it)
  unsigned char slot = 1;        // the window slot (1-8) of a screen
  WindowPlace place = WindowPlace::kUpperLeft;  // a screen's window on the screen
  unsigned char cascade = 0;     // the step of a cascading window (1-3)
  unsigned char image_file = 0;  // the image file code of a raster file for qqrfil (0: no file)
  unsigned char ps_fonts = 0;    // how many of the standard PostScript fonts it draws (in order)
  unsigned char picture_scale = 1;  // plot units per pixel of an included picture
  Viewer viewer = Viewer::kNone;
  double hatch_step = 0.99999;   // the line step of a hatch of density 0, in shading factors
  double solid_step = 2;         // the step of hatch lines that look solid (the emblem), in plot
                                 // units before the unit factor
  double paper_long = 0, paper_short = 0;  // a plotter's paper in plotter units (0: its own)

  constexpr bool can(Ability a) const { return (abilities & static_cast<std::uint64_t>(a)) != 0; }
  // Drawn in pixels: a window or the memory image.
  constexpr bool pixels() const { return can(Ability::kInWindow) || can(Ability::kMemoryImage); }
};

// The set of abilities of a row.
constexpr std::uint64_t abilities(std::initializer_list<Ability> list) {
  std::uint64_t set = 0;
  for (Ability a : list) set |= static_cast<std::uint64_t>(a);
  return set;
}

namespace device_rows {

using A = Ability;
using F = DeviceFamily;

// What every screen can do. The numbers below the window slots (0: no device chosen yet) count as
// screens too, but below kLowestDevice a changed colour entry goes to no palette.
inline constexpr std::uint64_t kScreenNone =
    abilities({A::kInWindow, A::kPixelUnits, A::kPages, A::kBackground, A::kStartsInForeground, A::kSmoothFill,
               A::kPixelFrames, A::kPictures, A::kPageImage});
inline constexpr std::uint64_t kScreen = kScreenNone | abilities({A::kLivePalette});
// The window devices, from the first window slot up to the last screen number.
inline constexpr std::uint64_t kWindowDevice = kScreen | abilities({A::kWindowSlots});
inline constexpr std::uint64_t kOpenGlScreen =
    (kWindowDevice & ~abilities({A::kPixelFrames})) | abilities({A::kNoRoundSymbols, A::kOpenGl});
// The metafiles, plotters, PostScript and everything above: a plot file.
inline constexpr std::uint64_t kFile = abilities({A::kPlotFile});
inline constexpr std::uint64_t kWhitePage =
    abilities({A::kWhitePaper, A::kRampsOnWhite, A::kRampWhiteIsBlack, A::kReversedKeepsRoles});
// The PostScript family, PDF included; the numbers of its range without a keyword have no pages
// and no background.
inline constexpr std::uint64_t kPage =
    kFile | abilities({A::kStartsInForeground, A::kLivePalette, A::kResetsColour, A::kSmoothFill, A::kSeamedFills,
                       A::kPictures, A::kPageImage, A::kImageIntoPage});
inline constexpr std::uint64_t kPostScript = kPage | abilities({A::kNoCopyrightGlyph, A::kTriangleProcedure});
inline constexpr std::uint64_t kRaster =
    kFile | abilities({A::kMemoryImage, A::kPixelUnits, A::kBackground, A::kStartsInForeground, A::kLivePalette,
                       A::kSmoothFill, A::kPixelFrames, A::kPictures, A::kPageImage});
inline constexpr std::uint64_t kAbove = kFile | abilities({A::kBackground});  // Java and beyond

// The row r for the numbers from its first to last.
constexpr DeviceRow through(DeviceRow r, int last) {
  r.last = last;
  return r;
}
constexpr DeviceRow screen(int number, const char* keyword, int slot, WindowPlace place, int cascade = 0,
                           std::uint64_t set = kWindowDevice) {
  return {.first = number, .last = number, .keyword = keyword, .family = F::kWindowLayer, .abilities = set,
          .slot = static_cast<unsigned char>(slot), .place = place, .cascade = static_cast<unsigned char>(cascade),
          .solid_step = 1};
}
constexpr DeviceRow postscript(int number, const char* keyword, const char* extension, std::uint64_t extra) {
  return {.first = number, .last = number, .keyword = keyword, .extension = extension,
          .family = F::kPostScriptFile, .abilities = kPostScript | extra, .fit = PageFit::kPostScriptPaper,
          .depth = 24, .ps_fonts = 35, .picture_scale = 3, .viewer = Viewer::kDriver};
}
constexpr DeviceRow raster(int number, const char* keyword, const char* extension, int file,
                           std::uint64_t extra = 0) {
  return {.first = number, .last = number, .keyword = keyword, .extension = extension,
          .family = F::kMemoryImage, .abilities = kRaster | extra, .fit = PageFit::kWindowSize,
          .depth = kDepthOfImageFormat, .image_file = static_cast<unsigned char>(file),
          .viewer = Viewer::kImageDriver};
}
constexpr DeviceRow hpgl_paper(int number, const char* keyword, double along, double across) {
  return {.first = number, .last = number, .keyword = keyword, .extension = "hpg", .family = F::kHpglPlotter,
          .abilities = kFile, .fit = PageFit::kPlotterPaper, .depth = 8, .viewer = Viewer::kDriver,
          .paper_long = along, .paper_short = across};
}

// Every int in one row, in rising order.
inline constexpr DeviceRow kRows[] = {
    {.first = INT_MIN, .last = kLowestDevice - 1, .family = F::kWindowLayer, .abilities = kScreenNone, .solid_step = 1},
    {.first = kLowestDevice, .last = kWindowSlot1 - 1, .family = F::kWindowLayer, .abilities = kScreen,
     .solid_step = 1},
    screen(kWindowSlot1, "XWI1", 1, WindowPlace::kLowerRight),
    screen(kWindowSlot1 + 1, "XWI2", 2, WindowPlace::kUpperRight),
    screen(kWindowSlot1 + 2, "XWI3", 3, WindowPlace::kUpperLeft),
    screen(kWindowSlot1 + 3, "XWI4", 4, WindowPlace::kLowerLeft),
    screen(kWindowSlot1 + 4, "XWI5", 5, WindowPlace::kMiddle),
    screen(kWindowSlot1 + 5, "XWI6", 6, WindowPlace::kCascade, 1),
    screen(kWindowSlot1 + 6, "XWI7", 7, WindowPlace::kCascade, 2),
    screen(kWindowSlot8, "XWI8", 8, WindowPlace::kCascade, 3),
    screen(kWindow, "XWND", 1, WindowPlace::kLowerRight, 0, kWindowDevice | abilities({A::kWholeScreen})),
    screen(kOpenGl, "GL  ", 1, WindowPlace::kLowerRight, 0, kOpenGlScreen),
    {.first = kOpenGl + 1, .last = kLastScreen, .family = F::kWindowLayer, .abilities = kWindowDevice,
     .solid_step = 1},

    // The console: metafl resolves CONS to a window or a GKSPAK file.
    {.first = kConsole, .last = kConsole, .keyword = "CONS", .family = F::kConsoleRange,
     .abilities = abilities({A::kPages, A::kConsoleChoice})},
    {.first = kConsole + 1, .last = kLastConsole, .family = F::kConsoleRange, .abilities = abilities({A::kPages})},
    {.first = kLastConsole + 1, .last = kFirstMetafile - 1},

    // Metafiles.
    {.first = kGkspak, .last = kGkspak, .keyword = "GKSP", .extension = "met", .family = F::kGkspakFile,
     .abilities = kFile | abilities({A::kNormalisedUnits}), .fit = PageFit::kNormalised, .depth = 8,
     .viewer = Viewer::kDriver},
    {.first = kGkspak + 1, .last = kCgm - 1, .abilities = kFile, .viewer = Viewer::kDriver},
    {.first = kCgm, .last = kCgm, .keyword = "CGM ", .extension = "cgm", .family = F::kCgmFile,
     .abilities = kFile | kWhitePage | abilities({A::kBlockRecords, A::kPages}), .fit = PageFit::kCgmUnits,
     .depth = 24, .viewer = Viewer::kDriver},
    {.first = kCgm + 1, .last = kWmf - 1, .abilities = kFile, .viewer = Viewer::kDriver},
    {.first = kWmf, .last = kWmf, .keyword = "WMF ", .extension = "wmf", .family = F::kWmfFile,
     .abilities = kFile | kWhitePage | abilities({A::kWriterOwnsFile, A::kPixelUnits, A::kWindowsFonts}),
     .fit = PageFit::kTwips, .depth = 24, .viewer = Viewer::kDriver, .hatch_step = 0.39999, .solid_step = 0.4},
    {.first = kWmf + 1, .last = kEmf - 1, .abilities = kFile, .viewer = Viewer::kDriver},
    {.first = kEmf, .last = kEmf, .keyword = "EMF ", .extension = "emf", .family = F::kEmfFile,
     .abilities = kFile | abilities({A::kWriterOwnsFile, A::kPixelUnits, A::kWindowsFonts, A::kBackground,
                                     A::kAutoNoBackground, A::kReversedKeepsRoles}),
     .fit = PageFit::kWindowSize, .depth = 24, .viewer = Viewer::kDriver},
    {.first = kEmf + 1, .last = kLastMetafile, .abilities = kFile, .viewer = Viewer::kDriver},

    // Plotters: the HPGL writer draws the whole range; 301-400 know only the small table.
    {.first = kFirstPlotter, .last = kLastSmallPlotter, .family = F::kHpglPlotter,
     .abilities = kFile | abilities({A::kSmallTable}), .viewer = Viewer::kDriver},
    {.first = kHpgl, .last = kHpgl, .keyword = "HPGL", .extension = "hpg", .family = F::kHpglPlotter,
     .abilities = kFile, .fit = PageFit::kPlotterUnits, .depth = 8, .viewer = Viewer::kDriver},
    hpgl_paper(kHpglA4, "HPA4", 10870, 7600),
    hpgl_paper(kHpglA3, "HPA3", 15970, 10870),
    hpgl_paper(kHpglA2, "HPA2", 21360, 13440),
    hpgl_paper(kHpglA1, "HPA1", 30280, 21360),
    {.first = kHpglA1 + 1, .last = kLastPlotter, .family = F::kHpglPlotter, .abilities = kFile,
     .viewer = Viewer::kDriver},

    // The PostScript family. POST prints in grey on white paper; PSCL, EPS and PS paint a black
    // page; EPS is a document of one page.
    postscript(kPost, "POST", "psc", abilities({A::kPages, A::kGreyScale, A::kWhitePaper, A::kRampsOnWhite,
                                                A::kReversedKeepsRoles})),
    postscript(kPscl, "PSCL", "psc", abilities({A::kPages, A::kBackground})),
    postscript(kEps, "EPS ", "eps", abilities({A::kBackground, A::kAutoNoBackground})),
    postscript(kPs, "PS  ", "ps", abilities({A::kPages, A::kBackground, A::kAutoNoBackground})),
    through(postscript(kPs + 1, "", "   ", 0), kPdf - 1),
    {.first = kPdf, .last = kPdf, .keyword = "PDF ", .extension = "pdf", .family = F::kPdfFile,
     .abilities = kPage | abilities({A::kWriterOwnsFile, A::kPages, A::kBackground, A::kAutoNoBackground,
                                     A::kFittedBrackets, A::kPdfImagePath}),
     .fit = PageFit::kPdfPaper, .depth = 24, .ps_fonts = 35, .picture_scale = 3, .viewer = Viewer::kDriver},
    through(postscript(kPdf + 1, "", "   ", 0), kLastPostScript),

    // Raster files and the image in memory.
    raster(kTiff, "TIFF", "tif", 1),
    raster(kImag, "IMAG", "img", 2),
    raster(kVirt, "VIRT", "   ", 0, abilities({A::kWriterOwnsFile})),
    raster(kPng, "PNG ", "png", 4),
    raster(kPpm, "PPM ", "ppm", 5, abilities({A::kTrueColourOnly})),
    raster(kBmp, "BMP ", "bmp", 6),
    raster(kGif, "GIF ", "gif", 7),
    through(raster(kGif + 1, "", "   ", 0), kLastRaster),

    {.first = kJava, .last = kJava, .keyword = "JAVA", .extension = "java", .family = F::kJavaApplet,
     .abilities = kAbove | abilities({A::kClassFile, A::kRampsOnWhite}), .fit = PageFit::kWindowSize,
     .depth = 24, .viewer = Viewer::kAppletDriver},
    {.first = kJava + 1, .last = kSvg - 1, .abilities = kAbove, .viewer = Viewer::kAppletDriver},
    {.first = kSvg, .last = kSvg, .keyword = "SVG ", .extension = "svg", .family = F::kSvgFile,
     .abilities = kAbove | abilities({A::kAutoNoBackground}), .fit = PageFit::kWindowSize, .depth = 24,
     .ps_fonts = 35},
    // IPE knows only the four Times fonts.
    {.first = kIpe, .last = kIpe, .keyword = "IPE ", .extension = "ipe", .family = F::kIpeFile,
     .abilities = kAbove | abilities({A::kAutoNoBackground, A::kPages}), .fit = PageFit::kPoints, .depth = 24,
     .ps_fonts = 4},
    {.first = kIpe + 1, .last = INT_MAX, .abilities = kAbove},
};
inline constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// The row of each number from 0 to kIndexed - 1; the rows are checked to hold every int once.
inline constexpr int kIndexed = 1024;
inline constexpr auto kRowOfNumber = [] {
  struct Index {
    unsigned char row[kIndexed];
  } index{};
  for (int r = 0; r < kRowCount; ++r) {
    if (r > 0 && kRows[r].first != kRows[r - 1].last + 1) throw "the rows leave a gap";
    if (kRows[r].last < kRows[r].first) throw "a row without numbers";
    for (int n = kRows[r].first < 0 ? 0 : kRows[r].first; n <= kRows[r].last && n < kIndexed; ++n)
      index.row[n] = static_cast<unsigned char>(r);
  }
  if (kRows[0].first != INT_MIN || kRows[kRowCount - 1].last != INT_MAX || kRows[kRowCount - 1].first > kIndexed)
    throw "the rows do not cover every int";
  return index;
}();

}  // namespace device_rows

// The row of a device number; every int has one (a number no keyword gives takes the row of the
// range it lies in).
inline const DeviceRow& device_row(int ndev) {
  using namespace device_rows;
  if (ndev < 0) return kRows[0];
  if (ndev >= kIndexed) return kRows[kRowCount - 1];
  return kRows[kRowOfNumber.row[ndev]];
}

inline bool device_can(const G_PLAKOR* g, Ability a) { return device_row(g->ndev).can(a); }

namespace device_rows {
// The family of each number from 0 to kIndexed - 1, for the per-point dispatch: one byte to read.
inline constexpr auto kFamilyOfNumber = [] {
  struct Families {
    DeviceFamily family[kIndexed];
  } table{};
  for (int n = 0; n < kIndexed; ++n) table.family[n] = kRows[kRowOfNumber.row[n]].family;
  return table;
}();
}  // namespace device_rows

// The writer family of a device number (the family of its row).
inline DeviceFamily device_family(int ndev) {
  using namespace device_rows;
  if (static_cast<unsigned>(ndev) < static_cast<unsigned>(kIndexed)) return kFamilyOfNumber.family[ndev];
  return ndev < 0 ? kRows[0].family : kRows[kRowCount - 1].family;
}

int qqgdnr(G_PLAKOR* g, const char* keyword);  // device number of a keyword, 0 after warning 2
// File extension of a device ("met", "ps", "java"; "   " for screens and unknown numbers): at
// most len characters and a terminator (ext holds len + 1 bytes); returns the characters copied.
int qqgfxt(int ndev, char* ext, int len);

// The device CONS stands for: a window where a display can be opened, else a GKSPAK file.
inline int console_device(bool display) { return display ? kWindow : kGkspak; }

// No device chosen yet (before the first metafl or setpag).
bool no_device_chosen(const G_PLAKOR* g);
// Chooses the device of a plot whose device was not chosen: a GKSPAK file.
void choose_default_device(G_PLAKOR* g);

}  // namespace plk
