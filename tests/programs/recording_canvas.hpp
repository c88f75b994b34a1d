// A canvas for the readers' tests that writes every call as a line of text.
#pragma once
#include <cstdio>
#include <string>

namespace drvtest {

// Drawing calls append text to one log in call order, so a test can compare the whole string. The
// queries answer with constants or the settable bpp and leave no trace in the log.
struct RecordingCanvas {
  std::string log;
  int bpp = 24;
  // Every value arrives as a double, so formats need %f or %g conversions; %d would be undefined.
  // Values the format doesn't use are ignored, and text past 159 characters is cut.
  void put(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    char line[160];
    std::snprintf(line, sizeof line, fmt, a, b, c, d, e);
    log += line;
    log += '\n';
  }
  void move(float x, float y) { put("move %g %g", x, y); }
  void draw(float x, float y) { put("draw %g %g", x, y); }
  void colour(int n) { put("colour %.0f", n); }
  int current_colour() { return 7; }
  void fill_page(int c) { put("page %.0f", c); }
  void rect(int x, int y, int w, int h, int c) { put("rect %.0f %.0f %.0f %.0f %.0f", x, y, w, h, c); }
  // The count comes first, then one indented line per corner: "area 3" is followed by three lines
  // such as " 10 20".
  void area(const int* x, const int* y, int n) {
    put("area %.0f", n);
    for (int i = 0; i < n; ++i) put(" %.0f %.0f", x[i], y[i]);
  }
  // The end angle and the colour are left out of the log, so calls differing only in these look
  // alike.
  void ring_sector(int x, int y, int r1, int r2, float a1, float a2, int c) {
    put("sector %.0f %.0f %.0f %.0f %g", x, y, r1, r2, a1);
    (void)a2, (void)c;
  }
  // The string bypasses put, which takes only numbers and has a fixed buffer; put then ends the
  // line, as in "text AB 10 20".
  void text(const char* s, int x, int y) { log += std::string("text ") + s + " "; put("%.0f %.0f", x, y); }
  int text_length(const char*) { return 10; }
  void text_angle(int a) { put("angle %.0f", a); }
  void text_height(int h) { put("height %.0f", h); }
  void stroke_font() { put("complx"); }
  void device_font(const char* s) { log += std::string("psfont ") + s + "\n"; }
  void bitmap_font(const char* s) { log += std::string("bmpfnt ") + s + "\n"; }
  void alphabet(const char* s) { log += std::string("basalf ") + s + "\n"; }
  void new_page() { put("newpag"); }
  void erase_page() { put("erase"); }
  void reverse_screen() { put("revscr"); }
  void colour_table(const char* s) { log += std::string("setvlt ") + s + "\n"; }
  int bits_per_pixel() { return bpp; }
  void image_start() { put("imgini"); }
  // n counts bytes, not pixels: y = 2 with bytes 255, 0, 0 gives "row 2: 255 0 0".
  void image_row(const unsigned char* row, int y, int n) {
    log += "row " + std::to_string(y) + ":";
    for (int i = 0; i < n; ++i) log += " " + std::to_string(row[i]);
    log += '\n';
  }
  // Three decimals hide float noise: 1/3 is logged as 0.333.
  void set_index(int i, float r, float g, float b) { put("setind %.0f %.3f %.3f %.3f", i, r, g, b); }
};

}  // namespace drvtest
