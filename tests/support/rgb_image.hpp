// Colour pictures of plot files for pixel probes: a binary PPM (P6) reader, and the page of an
// EPS file (drawn with pagmod NONE, so the page is not turned) or a PDF file rendered by
// Ghostscript or pdftoppm at a size in proportion to the page, with plot units mapped to pixels.
#pragma once
#include <string>
#include <vector>

namespace plk::test {

struct Rgb {
  int r, g, b;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // r, g, b per pixel, rows from the top
  double scale = 1;                   // pixels per plot unit
  // A pixel outside the picture (or of a picture that could not be rendered, e.g. on a full
  // disk) is {-1, -1, -1}, a colour no pixel has, so that a probe of it fails instead of crashing.
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.size() < 3 * static_cast<std::size_t>(width) * height)
      return {-1, -1, -1};
    const std::size_t k = 3 * (static_cast<std::size_t>(y) * width + x);
    return {pixels[k], pixels[k + 1], pixels[k + 2]};
  }
  // The pixel under a point of the page in plot units (origin upper left, y downward).
  Rgb at_plot(double x, double y) const { return at(static_cast<int>(x * scale), static_cast<int>(y * scale)); }
};

bool read_ppm(const std::string& file, RgbImage* out, std::string* why);

// Renders an EPS file (Ghostscript, -dEPSFitPage) or a PDF file (pdftoppm) of a page of
// page_w x page_h plot units to `width` pixels across; the PPM goes next to the file.
bool render_eps(const std::string& eps, int page_w, int page_h, int width, RgbImage* out, std::string* why);
bool render_pdf(const std::string& pdf, int page_w, int page_h, int width, RgbImage* out, std::string* why);
// A PNG file as PIL decodes it, for a page `page_w` plot units wide.
bool read_png_with_pil(const std::string& png, int page_w, RgbImage* out, std::string* why);

// Whether two colours differ by at most tol in each component.
inline bool near(const Rgb& a, const Rgb& b, int tol = 8) {
  auto d = [](int u, int v) { return u > v ? u - v : v - u; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

}  // namespace plk::test
