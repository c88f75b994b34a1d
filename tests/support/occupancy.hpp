// Cross-format comparison of the vector writers: one fixed figure drawn through the public
// routines, the files rasterised by independent tools to PNG, and coarse occupancy grids of the
// rendered pages. A grid cell is set when enough of its pixels are dark, so a mirrored, shifted
// or mis-scaled writer gives a different grid while antialiasing and line widths do not matter.
// New writers join by rasterising their files and comparing grids with expected_grid().
#pragma once
#include <string>
#include <vector>

namespace plk::test {

// A rendered page as luminance 0 (black) .. 255 (white), alpha composited over white.
struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // row by row from the top
  unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a PNG of 8 bits per sample (grey, grey and alpha, RGB or RGBA; not interlaced), every size
// and chunk checked. False with the reason in *why on anything else.
bool read_png(const std::string& file, GrayImage* out, std::string* why);
// Reads a binary PBM (P4) bitmap: set bits are black (0), clear bits white (255).
bool read_pbm(const std::string& file, GrayImage* out, std::string* why);

struct Grid {
  int cols = 0;
  int rows = 0;
  std::vector<char> cells;  // row by row from the top; 1 set
  bool at(int c, int r) const { return cells[static_cast<std::size_t>(r) * cols + c] != 0; }
  void set(int c, int r) { cells[static_cast<std::size_t>(r) * cols + c] = 1; }
  // One text line per row, "#" set and "." clear, for failure messages.
  std::string text() const;
  // The grid of a page that was turned by 90 degrees counter-clockwise back to its plot
  // orientation (a landscape plot on portrait paper, rendered unrotated).
  Grid unturned() const;
  bool operator==(const Grid& o) const { return cols == o.cols && rows == o.rows && cells == o.cells; }
};

Grid empty_grid(int cols, int rows);

// Cells with at least `min_dark` pixels darker than `threshold`.
Grid occupancy(const GrayImage& image, int cols, int rows, int threshold = 220, int min_dark = 3);

// The reference figure on the default page (2969 x 2099 plot units), in cells of a 12 x 8 grid:
// horizontal and vertical lines between cell centres, placed so that no line runs near a cell
// border and no symmetry of the page maps the figure onto itself.
inline constexpr int kFigureCols = 12;
inline constexpr int kFigureRows = 8;
struct FigureSegment {
  int c1, r1, c2, r2;  // cells of the two ends; c1 == c2 or r1 == r2
};
const std::vector<FigureSegment>& figure_segments();

// Draws the figure on the open plot in black through the public routines (setclr, line).
void draw_figure();

// The grid the figure must give: the cells its segments pass through.
Grid expected_grid();

}  // namespace plk::test
