// The rare operations a setting, the plot cycle or a filled shape asks of the current device: one
// small table per writer family (DeviceOps), found from the device's row of the device table
// (devices/device_table.hpp). The per-point path (xjdraw, qqsclr) is no part of it: it stays a
// switch over the families. A setter stores its value first, then calls the operation by its
// name below; a family without the operation does nothing there. The tables reach across the
// library (writers, windows, memory image, fills, fonts), so the plot cycle above everything
// fills them in (cycle/device_families.cpp); this floor only declares and asks them.
#pragma once
#include "core/gate.hpp"
#include "devices/device_table.hpp"

namespace plk {

// A family's operations; a null entry is one the family does not have (the caller's own form
// follows: the lines of a fill, box, symbol or sector, no file left to name at the end).
struct DeviceOps {
  void (*start)(G_PLAKOR* g) = nullptr;  // page start, after the plot cycle fixed xscf and the colour depth
  int (*finish)(G_PLAKOR* g) = nullptr;  // page end: 1 when the plot left a file to name, else 0
  void (*new_page)(G_PLAKOR* g) = nullptr;
  void (*erase)(G_PLAKOR* g) = nullptr;
  void (*palette)(G_PLAKOR* g) = nullptr;  // the colour table into the device's palette
  // w in plot units, n its rounded value (at least 1), real_width for penwid's real widths.
  void (*line_width)(G_PLAKOR* g, double w, int n, bool real_width) = nullptr;
  void (*line_end)(G_PLAKOR* g, int value, bool cap) = nullptr;
  void (*miter_limit)(G_PLAKOR* g, real limit) = nullptr;
  void (*clip)(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) = nullptr;
  void (*clip_window)(G_PLAKOR* g, int mode) = nullptr;
  // The solid polygon of n usable points (relative to the origin; x and y may be changed); false
  // leaves it to the lines.
  bool (*fill)(G_PLAKOR* g, real* x, real* y, int n) = nullptr;
  // The box (x1, y1)-(x2, y2) in plot units with the origin, already clipped, in the colour.
  void (*box)(G_PLAKOR* g, real x1, real y1, real x2, real y2, int colour) = nullptr;
  void (*symbol)(G_PLAKOR* g, int n, int x, int y, int size) = nullptr;  // in device pixels
  // The ring sector about (cx, cy) (plot units with the origin), radii r1 < r2, angles in degrees.
  void (*sector)(G_PLAKOR* g, double cx, double cy, double r1, double r2, double a1, double a2, int colour) = nullptr;
  // A standard font defined in the file at a size, with the width factor.
  void (*define_font)(G_PLAKOR* g, const char* name, double size, double width_factor) = nullptr;
  // One character of the standard font at the pen (x, y), w its advance in plot units.
  void (*font_char)(G_PLAKOR* g, int code, real x, real y, real w) = nullptr;
  void (*text_size)(G_PLAKOR* g) = nullptr;
};

// Each family's table, by DeviceFamily (cycle/device_families.cpp).
extern const DeviceOps* const kFamilyOps[kFamilyCount];

inline const DeviceOps& device_ops(int ndev) { return *kFamilyOps[static_cast<int>(device_row(ndev).family)]; }
inline const DeviceOps& device_ops(const G_PLAKOR* g) { return device_ops(g->ndev); }

// The line width w in plot units (real_width: the real width of penwid, else the integer width
// of linwid) on the devices that draw widths themselves; such a device sets nlinwd to -n (n the
// rounded width), so that the pen path draws no software outlines besides.
void device_line_width(G_PLAKOR* g, double w, bool real_width);

// The line cap (0 cut, 1 round, 2 long) or join (0 sharp, 1 round, 2 truncated).
void device_line_end(G_PLAKOR* g, int value, bool cap);

// The miter limit (a factor of the line width) on the PostScript and PDF devices.
void device_miter_limit(G_PLAKOR* g, real limit);

// The character height nhchar to the active PostScript font (ipsfnt 1): the PostScript devices get
// the font's size so that its capitals come out nhchar high (ipsspc, the capital height in
// thousandths of the size), SVG closes its text group so that the next character opens one in the
// new size; PDF and IPE take the size with each character.
void device_text_size(G_PLAKOR* g);

// The clipping rectangle (plot units: left, upper, right, lower) for the devices that clip
// themselves: windows, raster images, WMF, EMF, PostScript and PDF; mode 1 is the whole page.
void qqhwclp(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode);

// The clip window of the record, just changed by sclpax (mode 0 narrowed to the axis system,
// 1 given back), to the devices that clip themselves; the window layer gets pixel edges with one
// pixel of grace inside an axis window that has none of its own.
void device_clip_window(G_PLAKOR* g, int mode);

// Page start: the device's header, after the plot cycle fixed xscf and the colour depth. A
// device that cannot start leaves the plot at level 0.
void device_start(G_PLAKOR* g);

// Page end: the device's trailer and the end of its output. Returns 1 when the plot left a file
// that the end-of-plot protocol names, else 0.
int device_finish(G_PLAKOR* g);

// The ring sector by the device itself where it draws sectors (PostScript); false leaves it to
// the polygon.
bool device_sector(G_PLAKOR* g, double cx, double cy, double r1, double r2, double a1, double a2, int colour);

}  // namespace plk
