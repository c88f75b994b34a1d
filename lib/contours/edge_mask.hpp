// One bit per grid point of an n x m grid, bit i + j * n for point (i, j): the visited-edge mask
// of the contour tracer (an edge from (i-1, j) to (i, j) is marked by the bit of its right end),
// and the same layout for the start candidates of closed lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace plk::contours {

class BitGrid {
 public:
  BitGrid() = default;
  BitGrid(const BitGrid&) = delete;
  BitGrid& operator=(const BitGrid&) = delete;
  ~BitGrid() { delete[] words_; }

  // Allocates and clears the bits of an n x m grid (n, m >= 1); false when memory is short or
  // the grid is too large to address.
  bool create(int n, int m) {
    delete[] words_;
    words_ = nullptr;
    n_ = n;
    const std::uint64_t bits = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(m);
    nwords_ = static_cast<std::size_t>((bits + 31) / 32);
    if (bits > (std::uint64_t{1} << 40)) return false;
    words_ = new (std::nothrow) std::uint32_t[nwords_ ? nwords_ : 1]();
    return words_ != nullptr;
  }
  void clear() {
    for (std::size_t k = 0; k < nwords_; ++k) words_[k] = 0;
  }
  std::size_t index(int i, int j) const { return static_cast<std::size_t>(j) * n_ + i; }
  bool test(int i, int j) const {
    const std::size_t b = index(i, j);
    return (words_[b >> 5] >> (b & 31)) & 1u;
  }
  void set(int i, int j) {
    const std::size_t b = index(i, j);
    words_[b >> 5] |= 1u << (b & 31);
  }
  // Returns whether the bit was set, and sets it.
  bool test_and_set(int i, int j) {
    const std::size_t b = index(i, j);
    const std::uint32_t bit = 1u << (b & 31);
    const bool was = words_[b >> 5] & bit;
    words_[b >> 5] |= bit;
    return was;
  }
  std::size_t words() const { return nwords_; }
  std::uint32_t word(std::size_t k) const { return words_[k]; }
  int columns() const { return n_; }

 private:
  std::uint32_t* words_ = nullptr;
  std::size_t nwords_ = 0;
  int n_ = 0;
};

}  // namespace plk::contours
