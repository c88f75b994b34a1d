// What the readers of plot files draw on: the library's public routines in the program, a
// canvas that only swallows the calls in the fuzz targets and the tests. The readers take it as
// a template parameter, so no indirect call runs per point.
#pragma once
#include "plakor.h"

namespace drv {

struct LibraryCanvas {
  void move(float x, float y) { xmove(x, y); }
  void draw(float x, float y) { xdraw(x, y); }
  void colour(int n) { setclr(n); }
  int current_colour() { return getclr(); }
  void fill_page(int c) { pagfll(c); }
  void rect(int x, int y, int w, int h, int c) { recfll(x, y, w, h, c); }
  void area(const int* x, const int* y, int n) { areaf(x, y, n); }
  void ring_sector(int x, int y, int r1, int r2, float a1, float a2, int c) { sector(x, y, r1, r2, a1, a2, c); }
  void text(const char* s, int x, int y) { messag(s, x, y); }
  int text_length(const char* s) { return nlmess(s); }
  void text_angle(int a) { angle(a); }
  void text_height(int h) { height(h); }
  void stroke_font() { complx(); }
  void device_font(const char* name) { psfont(name); }
  void bitmap_font(const char* name) { bmpfnt(name); }
  void alphabet(const char* name) { basalf(name); }
  void new_page() { newpag(); }
  void erase_page() { erase(); }
  void reverse_screen() { revscr(); }
  void colour_table(const char* name) { setvlt(name); }
  int bits_per_pixel() { return getbpp(); }
  void image_start() { imgini(); }
  void image_row(const unsigned char* row, int y, int n) { wpxrow(row, 0, y, n); }
  void set_index(int i, float r, float g, float b) { setind(i, r, g, b); }
};

// Takes every call and draws nothing; the colour answers are those of a true-colour page.
struct NullCanvas {
  long calls = 0;
  void move(float, float) { ++calls; }
  void draw(float, float) { ++calls; }
  void colour(int) { ++calls; }
  int current_colour() { return 0; }
  void fill_page(int) { ++calls; }
  void rect(int, int, int, int, int) { ++calls; }
  void area(const int*, const int*, int) { ++calls; }
  void ring_sector(int, int, int, int, float, float, int) { ++calls; }
  void text(const char*, int, int) { ++calls; }
  int text_length(const char*) { return 10; }
  void text_angle(int) {}
  void text_height(int) {}
  void stroke_font() {}
  void device_font(const char*) {}
  void bitmap_font(const char*) {}
  void alphabet(const char*) {}
  void new_page() { ++calls; }
  void erase_page() { ++calls; }
  void reverse_screen() {}
  void colour_table(const char*) {}
  int bits_per_pixel() { return 24; }
  void image_start() { ++calls; }
  void image_row(const unsigned char*, int, int) { ++calls; }
  void set_index(int, float, float, float) { ++calls; }
};

}  // namespace drv
