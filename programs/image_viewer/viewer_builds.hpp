// The constants of the image viewer's five builds: the only differences between plkgif,
// plkpng, plktif, plkbmp and plkimg besides the program name.
#pragma once

namespace viewer {

struct Build {
  const char* prog;
  int ftype;
  const char* word;       // the format word of the messages and help text
  const char* extension;
  const char* pattern;
  const char* devices[10];
  int ndevices;
};

constexpr Build kBuilds[] = {
    {"plkbmp", 1, "BMP", ".bmp", "*.bmp", {"CONS", "GL", "PS", "PDF", "IMAG", "PNG", "TIFF", "GIF", "PPM", "PSC1"}, 10},
    {"plkgif", 2, "GIF", ".gif", "*.gif", {"CONS", "GL", "PS", "PDF", "IMAG", "PNG", "BMP", "TIFF", "PPM", "PSC1"}, 10},
    {"plktif", 3, "TIFF", ".tif", "*.tif", {"CONS", "GL", "PS", "PDF", "IMAG", "PNG", "BMP", "GIF", "PPM", "PSC1"}, 10},
    {"plkpng", 4, "PNG", ".png", "*.png", {"CONS", "GL", "PS", "PDF", "IMAG", "TIFF", "BMP", "GIF", "PPM", "PSC1"}, 10},
    {"plkimg", 5, "IMG", ".img", "*.img", {"CONS", "XWIN", "GL", "PNG", "BMP", "GIF", "TIFF", "PPM"}, 8},
};

// The description of a device list entry.
inline const char* device_description(const char* key) {
  struct Entry {
    const char* key;
    const char* text;
  };
  static constexpr Entry kTexts[] = {{"CONS", "(Full screen)"}, {"GL", "(OpenGL Window)"}, {"XWIN", "(Samll Window)"},
                                     {"PSC1", "(PostScript Printer)"}};
  for (const Entry& e : kTexts)
    if (__builtin_strcmp(e.key, key) == 0) return e.text;
  return "(File Conversion)";
}

}  // namespace viewer
