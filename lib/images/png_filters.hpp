// The row filters of PNG (filter method 0) with the usual adaptive choice: each row takes the
// type (None, Sub, Up, Average, Paeth) whose bytes have the smallest sum of magnitudes, read as
// signed values. Rows that repeat the row above or change smoothly become small numbers, which
// deflate packs tighter.
#pragma once
#include <cstdint>

namespace plk {

// Filters the height rows of raw in place, each a filter-type byte followed by n bytes (pixels
// of bpp bytes), and sets the type bytes. work holds 5 n bytes. The rows are done from the bottom
// up, so that the row above is still unfiltered when a row is filtered.
void png_filter_rows(unsigned char* raw, std::int64_t n, int height, int bpp, unsigned char* work);

}  // namespace plk
