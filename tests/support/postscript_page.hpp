// A PostScript page of the default landscape plot rendered by Ghostscript and turned back to the
// plot's orientation (the plot lies turned on portrait paper), with the ink around plot points.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "support/capture.hpp"
#include "support/occupancy.hpp"

namespace plk::test {

// A page rendered unturned, turned clockwise by 90 degrees back to the plot's orientation: page
// column c, row r become plot column h - 1 - r, row c.
inline GrayImage unturn(const GrayImage& page) {
  GrayImage out;
  out.width = page.height;
  out.height = page.width;
  out.pixels.resize(page.pixels.size());
  for (int r = 0; r < page.height; ++r)
    for (int c = 0; c < page.width; ++c)
      out.pixels[static_cast<std::size_t>(c) * out.width + (page.height - 1 - r)] = page.at(c, r);
  return out;
}

struct PostScriptPage {
  GrayImage image;  // in plot orientation
  double scale = 0;  // the device factor xscf of the plot
  double dpi = 72;

  // Renders `file` (a plot of device factor xscf) at dpi; the reason of a failure in *why.
  bool render(const std::string& file, double xscf, double at_dpi, std::string* why) {
    scale = xscf;
    dpi = at_dpi;
    const std::string png = file + ".png";
    const std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r" + std::to_string(static_cast<int>(dpi)) +
                            " -sOutputFile='" + png + "' '" + file + "' 2>&1";
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[512];
    std::string out;
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) {
      *why = "gs: " + out;
      return false;
    }
    GrayImage page;
    if (!read_png(png, &page, why)) return false;
    std::remove(png.c_str());
    image = unturn(page);
    return true;
  }
  // A plot on POST (messages kept quiet) with `draw` inside it, rendered at dpi; the plot file's
  // name in *file when asked for.
  bool plot(const std::function<void()>& draw, double at_dpi, std::string* why, std::string* file = nullptr) {
    std::string name;
    double xscf = 0;
    {
      CaptureStdout quiet;
      ::metafl("POST");
      ::plkini();
      draw();
      name = qqgglb()->cfil;
      xscf = qqgglb()->xscf;
      ::plkfin();
    }
    if (file) *file = name;
    return render(name, xscf, at_dpi, why);
  }
  // The pixel of a plot point: the default page places the plot 7.5 mm from the left and 10 mm
  // from the bottom of the sheet, in PostScript units of 0.05 mm per device unit.
  void pixel(double x, double y, int* c, int* r) const {
    const double k = scale * 0.05 * dpi / 25.4, px = dpi / 25.4;
    *c = static_cast<int>(10 * px + x * k);
    *r = static_cast<int>(7.5 * px + y * k);
  }
  // Dark pixels (below 128) in the square of half-size h plot units around the plot point.
  int ink(double x, double y, double h) const {
    int c0, r0, c1, r1;
    pixel(x - h, y - h, &c0, &r0);
    pixel(x + h, y + h, &c1, &r1);
    int n = 0;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        if (r >= 0 && c >= 0 && r < image.height && c < image.width && image.at(c, r) < 128) ++n;
    return n;
  }
};

}  // namespace plk::test
