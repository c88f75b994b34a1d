// What the window interface gains for the windows themselves (merged into the interface header's
// sections): extra windows, the new page, image-mode pixels, the event queue, the cursor loops.
#pragma once
#include "core/gate.hpp"

namespace plk {

// ---- Drawing: extra windows and the new page -----------------------------------------------
// Opens window slot `device` - 72 (devices 80, 81: slot 0) for a page of *pw x *ph plot units;
// iwind 0 sizes it from the page, 1 takes position and size, 2 the size; the final position and
// size come back in x, y, w, h and in wout, hout.
void qqwopn(G_PLAKOR* g, int device, int* pw, int* ph, int* iwind, int* x, int* y, int* w, int* h, int* wout,
            int* hout);
void qqwsel(G_PLAKOR* g, int n);             // makes window n (1-8) current
int qqwcls(G_PLAKOR* g, int n);              // closes window n; 0 when it was not open
void qqwhid(G_PLAKOR* g, int n, int hide);   // hides (1) or shows (0) window n
void qqwtit(G_PLAKOR* g, const char* title); // the current window's own title
// A filled triangle of three pixel points in a colour value.
void qqwftr(G_PLAKOR* g, const int* x, const int* y, int colour);
void qqwnpg(G_PLAKOR* g);                    // new page: shows the page and waits for button 2 or 3
void qqwque(G_PLAKOR* g);                    // handles the queued events (redraws) and returns
void qqwmb2(G_PLAKOR* g);                    // a press of button 2 sent to the current window
// ---- Pixels of image mode, in the captured window (qqwimg 0) or the OpenGL colour buffer ---
void qqwwpx(G_PLAKOR* g, int x, int y, int colour);  // one pixel; the transparent colour is skipped
// n pixels of row y from column x: index bytes (rgb 0) or red, green, blue triples (rgb 1).
void qqwrow(G_PLAKOR* g, const unsigned char* data, int x, int y, int n, int rgb);
void qqwrpx(G_PLAKOR* g, int x, int y, int* colour, int mode);  // mode 1 explicit colour, else index
// |nrows| rows of n pixels from (x, y), downward (nrows > 0) or upward, into buf: triples
// (mode 1) or index bytes.
void qqwrdr(G_PLAKOR* g, int x, int y, int n, int nrows, unsigned char* buf, int mode);
// ---- Cursor --------------------------------------------------------------------------------
// Shifts count points of a scrolled draw widget's window by its scroll offset (direction 1
// subtracts it); values are the widget's scroll bars (value, minimum, maximum twice).
void qqscroff(G_PLAKOR* g, int window, int* x, int* y, int count, int direction, const int values[6]);

}  // namespace plk
