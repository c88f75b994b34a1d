// The operations a setting or the plot cycle asks of the current device at once: line width, line
// ends and joins, miter limit, clip rectangle, page start and page end. Each tests the device
// number by ranges (devices/device_numbers.hpp) and calls the writer of that device, as the
// per-point dispatch xjdraw does; the colour is qqsclr (devices/dispatch.hpp) and the filled box
// dbox (devices/areas.hpp). A setter stores its value first, then calls the operation.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The line width w in plot units (real_width: the real width of penwid, else the integer width
// of linwid) on the devices that draw widths themselves; such a device sets nlinwd to -n (n the
// rounded width), so that the pen path draws no software outlines besides.
void device_line_width(G_PLAKOR* g, double w, bool real_width);

// The line cap (0 cut, 1 round, 2 long) or join (0 sharp, 1 round, 2 truncated).
void device_line_end(G_PLAKOR* g, int value, bool cap);

// The line width a new PostScript or PDF page starts with, in device units: twice the width
// nlinwd in plot units, at least 5.
double page_line_width(const G_PLAKOR* g);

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

}  // namespace plk
