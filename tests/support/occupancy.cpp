// The figure, the PNG reader and the occupancy grids of the cross-format tests.
#include "support/occupancy.hpp"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif

namespace plk::test {

namespace {

// Big-endian 32-bit number, as PNG stores them. Widening each byte to unsigned first keeps a high
// top byte from being shifted into a sign bit.
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// PNG's Paeth predictor: of left a, above b and upper left c, the one nearest to a + b - c. Ties
// must go to a, then b, or the decoded row differs. With a = 10, b = 20, c = 12 the estimate is
// 18, so 20 is returned.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Returns false so that a reader can store its reason and leave in one statement; why may be null.
bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// Centre of a cell in plot units of the default page.
int centre_x(int c) { return static_cast<int>((c + 0.5) * 2969.0 / kFigureCols); }
// The half step puts the point in the middle of the row, away from the border where a line could
// darken the neighbouring cell.
int centre_y(int r) { return static_cast<int>((r + 0.5) * 2099.0 / kFigureRows); }

}  // namespace

// Collects the compressed data from the chunks, inflates it in one go, undoes the row filters and
// reduces each pixel to one gray value on white paper. *out is not touched until the data has
// inflated to the expected size; an unknown filter after that leaves it partly filled.
bool read_png(const std::string& file, GrayImage* out, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(why, "cannot open " + file);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string data = s.str();
  const auto* b = reinterpret_cast<const unsigned char*>(data.data());
  const std::uint64_t size = data.size();
  static const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (size < 8 || std::memcmp(b, kSignature, 8) != 0) return fail(why, "not a PNG");
  std::uint64_t at = 8;
  std::uint32_t w = 0, h = 0;
  int type = -1;
  std::string idat;
  bool ended = false;
  while (!ended) {
    // 12 bytes are the least a chunk takes: length, name and checksum, 4 each. Being 64 bits wide,
    // at + 12 + len cannot wrap even for the largest 32-bit length.
    if (at + 12 > size) return fail(why, "short chunk");
    const std::uint64_t len = be32(b + at);
    const std::string name(reinterpret_cast<const char*>(b + at + 4), 4);
    if (at + 12 + len > size) return fail(why, "chunk past the end");
    const unsigned char* body = b + at + 8;
    if (name == "IHDR") {
      // Checked before the fixed offsets up to body[12] are read.
      if (len != 13) return fail(why, "bad IHDR");
      w = be32(body);
      h = be32(body + 4);
      if (body[8] != 8) return fail(why, "not 8 bits per sample");
      type = body[9];
      if (body[12] != 0) return fail(why, "interlaced");
    } else if (name == "IDAT") {
      // The image data may be split over several IDAT chunks, which form a single zlib stream and
      // must be joined before inflating.
      idat.append(reinterpret_cast<const char*>(body), len);
    } else if (name == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  int channels = 0;
  // Samples per pixel: gray, RGB, gray with alpha, RGB with alpha. Palette images end in the
  // default, and so does a file without IHDR, whose type is still -1.
  switch (type) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return fail(why, "unsupported colour type");
  }
  // The limit also bounds the buffer below: at most (20000 * 4 + 1) * 20000 bytes, about 1.6 GB.
  if (w == 0 || h == 0 || w > 20000 || h > 20000) return fail(why, "bad size");
  const std::uint64_t stride = static_cast<std::uint64_t>(w) * channels;
  // Each row is preceded by one byte naming its filter.
  const std::uint64_t raw_size = (stride + 1) * h;
  std::vector<unsigned char> raw(static_cast<std::size_t>(raw_size));
  // Passes the room in the buffer to uncompress and returns the bytes written, so a stream that
  // ends early is noticed by comparing the two.
  uLongf raw_len = static_cast<uLongf>(raw_size);
  if (uncompress(raw.data(), &raw_len, reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) != Z_OK ||
      raw_len != raw_size)
    return fail(why, "bad image data");

  // Undo the row filters in place.
  std::vector<unsigned char> prev(static_cast<std::size_t>(stride), 0);
  out->width = static_cast<int>(w);
  out->height = static_cast<int>(h);
  out->pixels.assign(static_cast<std::size_t>(w) * h, 255);
  for (std::uint32_t y = 0; y < h; ++y) {
    unsigned char* row = raw.data() + y * (stride + 1);
    const int filter = row[0];
    unsigned char* cur = row + 1;
    for (std::uint64_t i = 0; i < stride; ++i) {
      // The left neighbour is the same sample of the previous pixel, hence the distance of
      // channels bytes. It is already decoded because the row is rewritten from left to right; the
      // first pixel uses 0.
      const int a = i >= static_cast<std::uint64_t>(channels) ? cur[i - channels] : 0;
      const int up = prev[i];
      const int c = i >= static_cast<std::uint64_t>(channels) ? prev[i - channels] : 0;
      int v = cur[i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += up; break;
        case 3: v += (a + up) / 2; break;
        case 4: v += paeth(a, up, c); break;
        default: return fail(why, "bad filter");
      }
      // Filter sums are taken modulo 256, which the cast does: 200 + 100 becomes 44.
      cur[i] = static_cast<unsigned char>(v);
    }
    // The next row's filters refer to the decoded row, not the stored bytes.
    std::copy(cur, cur + stride, prev.begin());
    for (std::uint32_t x = 0; x < w; ++x) {
      const unsigned char* px = cur + static_cast<std::uint64_t>(x) * channels;
      // The weights add up to 1000, so pure white stays 255.
      int lum = channels >= 3 ? (px[0] * 299 + px[1] * 587 + px[2] * 114) / 1000 : px[0];
      const int alpha = channels == 2 ? px[1] : channels == 4 ? px[3] : 255;
      // Blends with white, so a fully transparent pixel counts as blank paper whatever its colour.
      lum = (lum * alpha + 255 * (255 - alpha)) / 255;
      out->pixels[static_cast<std::size_t>(y) * w + x] = static_cast<unsigned char>(lum);
    }
  }
  return true;
}

// Reads a binary PBM into the same gray form as read_png, using only 0 for ink and 255 for paper.
bool read_pbm(const std::string& file, GrayImage* out, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(why, "cannot open " + file);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string data = s.str();
  std::size_t pos = 0;
  std::string tok[3];
  for (std::string& t : tok) {  // magic, width, height; comments and white space between them
    while (pos < data.size() && (data[pos] == '#' || std::isspace(static_cast<unsigned char>(data[pos])))) {
      if (data[pos] == '#')
        while (pos < data.size() && data[pos] != '\n') ++pos;
      else
        ++pos;
    }
    while (pos < data.size() && t.size() < 12 && !std::isspace(static_cast<unsigned char>(data[pos]))) t += data[pos++];
  }
  if (tok[0] != "P4") return fail(why, "not a binary PBM");
  char* end = nullptr;
  // Tokens have at most 12 characters, so the conversion cannot overflow. Text that is not a
  // number gives 0 and fails the size test.
  const long long w = std::strtoll(tok[1].c_str(), &end, 10), h = std::strtoll(tok[2].c_str(), &end, 10);
  if (w <= 0 || h <= 0 || w > 20000 || h > 20000) return fail(why, "bad size");
  // Exactly one is skipped, because the first bitmap byte may itself have the value of a blank or
  // newline.
  ++pos;  // the one white-space character before the bits
  // Rows are padded to whole bytes: 10 pixels take 2.
  const long long row = (w + 7) / 8;
  // pos can be one past the end when the header ends the file. Testing that first keeps the
  // unsigned subtraction from wrapping.
  if (pos > data.size() || static_cast<long long>(data.size() - pos) < row * h) return fail(why, "short bitmap");
  out->width = static_cast<int>(w);
  out->height = static_cast<int>(h);
  out->pixels.assign(static_cast<std::size_t>(w * h), 255);
  for (long long y = 0; y < h; ++y)
    for (long long x = 0; x < w; ++x)
      if ((static_cast<unsigned char>(data[pos + y * row + x / 8]) >> (7 - x % 8)) & 1)
        out->pixels[static_cast<std::size_t>(y * w + x)] = 0;
  return true;
}

std::string Grid::text() const {
  std::string s;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) s += at(c, r) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// The result has columns and rows exchanged. With 8 rows, the cell in column 2 of the bottom row 7
// moves to column 0, row 2.
Grid Grid::unturned() const {
  // The turned page shows plot x upward and plot y to the right.
  Grid g = empty_grid(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (at(c, r)) g.set(rows - 1 - r, c);
  return g;
}

Grid empty_grid(int cols, int rows) {
  Grid g;
  g.cols = cols;
  g.rows = rows;
  g.cells.assign(static_cast<std::size_t>(cols) * rows, 0);
  return g;
}

// Counts the pixels darker than threshold in each cell and marks cells with at least min_dark of
// them, so a few stray pixels need not count as ink.
Grid occupancy(const GrayImage& image, int cols, int rows, int threshold, int min_dark) {
  Grid g = empty_grid(cols, rows);
  std::vector<int> dark(static_cast<std::size_t>(cols) * rows, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) < threshold) {
        // Scales by integer division: at width 100 and 12 columns, x = 99 gives 1188 / 100 = 11.
        // As x is below the width, the result stays below cols.
        const int c = static_cast<int>(static_cast<long long>(x) * cols / image.width);
        const int r = static_cast<int>(static_cast<long long>(y) * rows / image.height);
        ++dark[static_cast<std::size_t>(r) * cols + c];
      }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (dark[static_cast<std::size_t>(r) * cols + c] >= min_dark) g.set(c, r);
  return g;
}

// The single source for both draw_figure and expected_grid, in cell numbers. The shape has no
// symmetry, so a mirrored or turned page yields a different grid.
const std::vector<FigureSegment>& figure_segments() {
  static const std::vector<FigureSegment> segments = {
      {1, 1, 6, 1},                                                    // long bar along the top
      {1, 1, 1, 6},                                                    // long bar down the left
      {3, 6, 4, 6},                                                    // short bar low on the left
      {10, 2, 10, 3},                                                  // short bar high on the right
      {8, 5, 10, 5}, {10, 5, 10, 7}, {10, 7, 8, 7}, {8, 7, 8, 5},      // a square low on the right
  };
  return segments;
}

void draw_figure() {
  setclr(0x01000000);  // explicit black
  for (const FigureSegment& s : figure_segments())
    line(centre_x(s.c1), centre_y(s.r1), centre_x(s.c2), centre_y(s.r2));
}

Grid expected_grid() {
  Grid g = empty_grid(kFigureCols, kFigureRows);
  for (const FigureSegment& s : figure_segments()) {
    // Ends are put in rising order because some segments run backwards: {10, 7, 8, 7} fills
    // columns 8 to 10. Filling the box between the ends matches the line only while segments are
    // horizontal or vertical; a slanted one would mark too many cells.
    const int c0 = s.c1 < s.c2 ? s.c1 : s.c2, c1 = s.c1 < s.c2 ? s.c2 : s.c1;
    const int r0 = s.r1 < s.r2 ? s.r1 : s.r2, r1 = s.r1 < s.r2 ? s.r2 : s.r1;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) g.set(c, r);
  }
  return g;
}

}  // namespace plk::test
