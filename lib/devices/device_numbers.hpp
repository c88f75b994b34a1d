// The device numbers and their families: the one place in the library that writes them. The
// device table (device_table.hpp) gives each number its row, and the library asks the row (its
// family, its abilities); the ranges below say which numbers each family holds.
//
//   below 101  screens: 72-79 window slots 1-8, 80 window, 81 OpenGL window
//   101        console (CONS): metafl resolves it to a window or a GKSPAK file, never kept
//   101-150    the console range: a new page erases them as it erases a screen
//   201-300    metafiles: 201 GKSPAK, 211 CGM, 221 WMF, 231 EMF
//   301-500    pen plotters: 401-405 HPGL (301-400 have no keyword)
//   501-600    PostScript family: 501 POST, 502 PSCL, 503 EPS, 504 PS, 511 PDF
//   601-700    raster files and the memory image: 601 TIFF ... 607 GIF
//   701 JAVA, 801 SVG, 802 IPE
#pragma once

namespace plk {

// No device chosen yet (before the first metafl): counts as a screen in every range test.
inline constexpr int kNoDevice = 0;

// Screens.
inline constexpr int kWindowSlot1 = 72;  // XWIN and XWI1; XWI2 ... XWI8 follow up to 79
inline constexpr int kWindowSlot8 = 79;
inline constexpr int kWindow = 80;       // XWND, MET1 ... MET9
inline constexpr int kOpenGl = 81;       // GL
inline constexpr int kConsole = 101;     // CONS
// Numbers below this one lead to no device (no keyword gives them).
inline constexpr int kLowestDevice = 71;

// Metafiles.
inline constexpr int kGkspak = 201;
inline constexpr int kCgm = 211;
inline constexpr int kWmf = 221;
inline constexpr int kEmf = 231;

// HPGL: the plotter (401) and the paper sizes A4 to A1 (402-405).
inline constexpr int kHpgl = 401;
inline constexpr int kHpglA4 = 402;
inline constexpr int kHpglA3 = 403;
inline constexpr int kHpglA2 = 404;
inline constexpr int kHpglA1 = 405;

// PostScript family.
inline constexpr int kPost = 501;
inline constexpr int kPscl = 502;
inline constexpr int kEps = 503;
inline constexpr int kPs = 504;
inline constexpr int kPdf = 511;

// Raster files and the memory image.
inline constexpr int kTiff = 601;
inline constexpr int kImag = 602;  // the library's raw bitmap file
inline constexpr int kVirt = 603;  // the image in memory, no file
inline constexpr int kPng = 604;
inline constexpr int kPpm = 605;
inline constexpr int kBmp = 606;
inline constexpr int kGif = 607;

// The number a transparency bracket on a screen draws through: a memory-image device, so that
// the bracket's drawing takes the memory image's path into the blending layer.
inline constexpr int kLayerDevice = kTiff;

inline constexpr int kJava = 701;
inline constexpr int kSvg = 801;
inline constexpr int kIpe = 802;

// The families' ranges: each family holds the numbers from its first to its last.
inline constexpr int kLastScreen = 100;
inline constexpr int kLastConsole = 150;  // 101-150: the console range (no keyword gives 102-150)
inline constexpr int kFirstMetafile = 201;
inline constexpr int kLastMetafile = 300;
inline constexpr int kFirstPlotter = 301;
inline constexpr int kLastSmallPlotter = 400;  // 301-400: plotters of the small colour table
inline constexpr int kLastPlotter = 500;
inline constexpr int kFirstPostScript = 501;
inline constexpr int kLastPostScript = 600;
inline constexpr int kFirstRaster = 601;
inline constexpr int kLastRaster = 700;

// The families' ranges as tests of a number. Device 0 (none chosen yet) counts as a screen.
inline constexpr bool is_screen(int d) { return d <= kLastScreen; }
inline constexpr bool is_plotter(int d) { return d >= kFirstPlotter && d <= kLastPlotter; }  // the HPGL writer
inline constexpr bool is_postscript_family(int d) { return d >= kFirstPostScript && d <= kLastPostScript; }  // PDF too
inline constexpr bool is_postscript(int d) { return is_postscript_family(d) && d != kPdf; }
inline constexpr bool is_raster(int d) { return d >= kFirstRaster && d <= kLastRaster; }
// Drawn through the window layer: the screens and the memory image.
inline constexpr bool is_pixel_device(int d) { return is_screen(d) || is_raster(d); }

}  // namespace plk
