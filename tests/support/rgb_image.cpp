// PPM reading and rendering of EPS and PDF pages for the colour probes.
#include "support/rgb_image.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace plk::test {

// Takes the header as four tokens from the whole file held in memory. A file that cannot be opened
// leaves the data empty, so the first token is empty and the call fails as not a binary PPM.
bool read_ppm(const std::string& file, RgbImage* out, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  auto token = [&]() {
    while (at < data.size()) {
      // A comment is skipped up to its newline, which the next pass then drops as white space.
      if (data[at] == '#') {
        while (at < data.size() && data[at] != '\n') ++at;
      } else if (std::isspace(static_cast<unsigned char>(data[at]))) {
        ++at;
      } else {
        break;
      }
    }
    std::string t;
    while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) t += data[at++];
    return t;
  };
  if (token() != "P6") return *why = file + ": not a binary PPM", false;
  // The declarators are initialised from left to right, so the tokens are consumed as width,
  // height and maximum. A missing or non-numeric token becomes 0, which the check below rejects.
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str()), max = std::atoi(token().c_str());
  ++at;  // the one white space after the header
  // The 3ull keeps the product out of int range trouble: 40000 x 40000 pixels need 4.8e9 bytes.
  // Bytes beyond the needed samples are accepted and ignored.
  if (w <= 0 || h <= 0 || max != 255 || data.size() < at + 3ull * w * h) return *why = file + ": bad size", false;
  out->width = w, out->height = h;
  out->pixels.assign(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + 3ull * w * h));
  return true;
}

namespace {

bool run_and_read(const std::string& cmd, const std::string& ppm, int page_w, int width, RgbImage* out,
                  std::string* why) {
  const int status = std::system((cmd + " > /dev/null 2>&1").c_str());
  if (status != 0) return *why = "failed: " + cmd, false;
  if (!read_ppm(ppm, out, why)) return false;
  // Taken from the requested width, not from the picture read: 1000 pixels across 2000 plot units
  // give 0.5.
  out->scale = static_cast<double>(width) / page_w;
  return true;
}

}  // namespace

bool render_eps(const std::string& eps, int page_w, int page_h, int width, RgbImage* out, std::string* why) {
  // Adding 0.5 rounds to the nearest pixel: a page of 2969 x 2099 at width 800 gives 565.58, hence
  // 566 rows.
  const int height = static_cast<int>(static_cast<double>(width) * page_h / page_w + 0.5);
  const std::string ppm = eps + ".ppm";
  std::ostringstream cmd;
  cmd << "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -dEPSFitPage -g" << width << "x" << height << " -o '"
      << ppm << "' '" << eps << "'";
  return run_and_read(cmd.str(), ppm, page_w, width, out, why);
}

bool render_pdf(const std::string& pdf, int page_w, int page_h, int width, RgbImage* out, std::string* why) {
  const int height = static_cast<int>(static_cast<double>(width) * page_h / page_w + 0.5);
  std::ostringstream cmd;
  // pdftoppm takes an output prefix and appends .ppm itself; -singlefile keeps a page number out
  // of the name, so the result is where the next call looks for it.
  cmd << "pdftoppm -singlefile -scale-to-x " << width << " -scale-to-y " << height << " '" << pdf << "' '"
      << pdf << "'";
  return run_and_read(cmd.str(), pdf + ".ppm", page_w, width, out, why);
}

bool read_png_with_pil(const std::string& png, int page_w, RgbImage* out, std::string* why) {
  const std::string ppm = png + ".ppm";
  const std::string cmd = "/usr/bin/python3 -c \"from PIL import Image; Image.open('" + png +
                          "').convert('RGB').save('" + ppm + "', 'PPM')\"";
  // The width of 1 only fills the parameter: the real width is known after decoding, and the scale
  // is then set from it.
  if (!run_and_read(cmd, ppm, page_w, 1, out, why)) return *why += " (Debian package python3-pil)", false;
  out->scale = static_cast<double>(out->width) / page_w;
  return true;
}

}  // namespace plk::test
