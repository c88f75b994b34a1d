// The X11 side of the window-layer record: the display connection, the visual and colour map, the
// table of eight window slots, the line buffer, the cursor and the X font. It hangs from the
// window-layer record's px11 and is known only to the X11 window layer (lib/windows/x11_*.cpp).
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <GL/glx.h>

#include <cstdint>

#include "raster/window_layer_record.hpp"

namespace plk {

inline constexpr int kWindowSlots = 8;
inline constexpr int kWindowLinePoints = 100;  // the polyline buffer of the window

// One window of the table; slot k serves window number k + 1.
struct WindowSlot {
  char* ctitle;            // own title (heap copy), NULL: the automatic title
  Window wslwin;           // the slot's X window
  Drawable wsldraw;        // its drawable: backing pixmap or the window
  GLXContext wslglc;       // its GLX context, NULL none
  int nwslx, nwsly;        // screen position as opened
  int nwslw, nwslh;        // size as opened (also the pixmap's)
  int nwslrx, nwslry;      // origin in root coordinates after the last size change
  int nwslcw, nwslch;      // size after the last size change
  int nwslvw, nwslvh;      // visible size of a scrolled draw widget
  int nwslc1[4];           // the slot's clip rectangle x1, y1, x2, y2
  unsigned char iwslopn;   // the slot holds an open window
  unsigned char iwslext;   // the window came from outside and is never destroyed here
  unsigned char iwslold;   // left open by an earlier plot
  unsigned char iwslscr;   // the outside window is a scrolled draw widget
  unsigned char iwslhid;   // the window is hidden
  unsigned char iwslgone;  // destroyed by someone else (the window manager): never touched again
};

// A draw widget's picture kept after the plot (pwpxtab element).
struct WidgetPixmap {
  Window window;
  Pixmap pixmap;
  int width, height, visible_width, visible_height;
  unsigned char scrolled;
};

struct X11Window {
  Display* display;
  Screen* screen;
  Visual* visual;
  XImage* ximage;          // the window captured in image mode
  XFontStruct* xfont;      // X font loaded last
  XFontStruct* xfontold;   // X font in use, freed when the next one is loaded
  GC gc;                   // the screen's default GC
  Window xwin;             // X window of the current slot
  Window iextwin;          // window supplied from outside (valid while iextwd)
  Drawable drawable;       // where drawing goes
  Pixmap iextpix;          // pixmap supplied from outside (valid while iextpm)
  WindowSlot wintab[kWindowSlots];
  GLXContext glctx;        // current GLX context
  int ifntlist, nfntlist;  // GL display lists of the window font
  Colormap colormap;
  Colormap cmapdef;
  XColor xcolors[256];
  unsigned long ipixels[256];  // X pixel of each palette cell: 0 background, 255 foreground
  unsigned long icurpix;       // pixel of the current colour
  Cursor xcursor;
  Atom wmdelete;
  XPoint linbuf[kWindowLinePoints];
  int nlinbuf;
  int iscreen;
  int icurwin;             // current slot 0..7
  int imainwin;            // slot of the plot's own window
  int ilastwin;            // slot opened or selected last, -1 none
  int icmapmd;             // 0 no cells, 1 default map, 2 private map, 3 read-only colours
  int ncells;
  int icurin;              // cursor shape while cursor input waits
  int icurout;             // cursor shape restored after it
  int icurshp;             // cursor shape now defined
  int icurclr;             // colour value set last, -1 none
  int ibgr;                // deep visual: 1 red in the low byte, 0 otherwise, -1 unknown
  int ifntmd, ifntang, ifntsiz;
  int ivendor;
  short ifntdx[256], ifntdy[256];
  unsigned char idpyopn;   // display open and the first window of the plot made
  unsigned char ilonept;   // the one point of linbuf is drawn already or only a pen position
  unsigned char iclrmod;   // clrmod of the plot
  unsigned char icellmd;   // palette cell mode
  unsigned char ifntld;    // an X font is held in xfontold
  unsigned char imapwt;    // windows are mapped
  unsigned char ibacking;  // windows draw into a backing pixmap
  unsigned char iextpm;
  unsigned char iextwd;
  unsigned char iscrwd;
  unsigned char inoframe;  // pop-up windows without frame
  unsigned char iwinpos;   // placement mode 0..5
  // The captured window as RGBA or index pixels for the image file writers (window_raster).
  unsigned char* rasterbuf;
  std::int64_t rasterbytes;
};

}  // namespace plk
