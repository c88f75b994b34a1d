// The octree quantiser. Nodes live in one pool allocated per quantiser: reduction keeps at most
// 257 leaves, and every inner node lies on the path of a leaf, so the tree never holds more than
// 257 x 9 nodes whatever the image size. Counts and sums are 64 bits wide, so one leaf may take
// every pixel of any image without overflow.
#include "images/octree_quantiser.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

namespace plk {

namespace {

constexpr int kMaxLeaves = 256;
constexpr int kDepth = 8;
constexpr int kPool = (kMaxLeaves + 1) * (kDepth + 1) + 1;  // node 0 stands for "no node"

struct OctreeNode {
  std::uint64_t count;   // pixels added while a leaf, those of merged children included
  std::uint64_t sum[3];  // sums of their red, green and blue values
  std::uint16_t child[8];
  std::uint16_t next;    // next reducible node of the same level
  std::uint8_t level;
  std::uint8_t leaf;
  std::uint8_t index;    // palette index, set when the palette is built
};

// Child slot at `level`: 4 x red bit + 2 x green bit + blue bit, the bits being bit 7 - level.
inline unsigned slot(const unsigned char* p, int level) {
  const int s = 7 - level;
  return (((p[0] >> s) & 1u) << 2) | (((p[1] >> s) & 1u) << 1) | ((p[2] >> s) & 1u);
}

inline std::uint32_t rgb_key(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

}  // namespace

struct OctreeTree {
  OctreeNode node[kPool];
  std::uint16_t fresh = 1;       // first node never used
  std::uint16_t free_list = 0;   // nodes given back by reductions
  std::uint16_t root = 0;
  int leaves = 0;
  std::uint16_t reducible[kDepth] = {};  // per level, the newest node that is not yet a leaf
  // The leaf of the last pixel added, valid until a reduction frees or merges leaves.
  std::uint32_t last_key = 0;
  std::uint16_t last_leaf = 0;

  // qqoctnew: a zeroed node of the level; a leaf at level 8, else the head of its level's list.
  // 0 when the pool is exhausted (the pixel is then dropped from the statistics).
  std::uint16_t qqoctnew(int level) {
    std::uint16_t n = 0;
    if (free_list) {
      n = free_list;
      free_list = node[n].next;
    } else if (fresh < kPool) {
      n = fresh++;
    } else {
      return 0;
    }
    OctreeNode& d = node[n];
    std::memset(&d, 0, sizeof d);
    d.level = static_cast<std::uint8_t>(level);
    if (level == kDepth) {
      d.leaf = 1;
      ++leaves;
    } else {
      d.next = reducible[level];
      reducible[level] = n;
    }
    return n;
  }

  // qqoctrdc: merges the children of the newest reducible node of the deepest level that has
  // one. Those children are leaves: a deeper inner node would still be in its level's list.
  void qqoctrdc() {
    int level = kDepth - 1;
    while (level >= 0 && reducible[level] == 0) --level;
    if (level < 0) return;
    const std::uint16_t n = reducible[level];
    OctreeNode& d = node[n];
    reducible[level] = d.next;
    d.next = 0;
    for (std::uint16_t& c : d.child) {
      if (!c) continue;
      OctreeNode& k = node[c];
      d.count += k.count;
      for (int i = 0; i < 3; ++i) d.sum[i] += k.sum[i];
      k.next = free_list;
      free_list = c;
      c = 0;
      --leaves;
    }
    d.leaf = 1;
    ++leaves;
    last_leaf = 0;
  }

  // qqoctadd: one pixel, then prune back to at most 256 leaves.
  void qqoctadd(const unsigned char* p) {
    const std::uint32_t key = rgb_key(p);
    std::uint16_t at = 0;
    if (last_leaf && key == last_key) {
      at = last_leaf;
    } else {
      std::uint16_t* link = &root;
      for (int level = 0;; ++level) {
        if (*link == 0) {
          const std::uint16_t n = qqoctnew(level);
          if (!n) return;
          *link = n;
        }
        if (node[*link].leaf) break;
        link = &node[*link].child[slot(p, level)];
      }
      at = *link;
    }
    OctreeNode& leaf = node[at];
    ++leaf.count;
    leaf.sum[0] += p[0];
    leaf.sum[1] += p[1];
    leaf.sum[2] += p[2];
    last_key = key;
    last_leaf = at;
    while (leaves > kMaxLeaves) qqoctrdc();
  }

  // qqoctvlt: depth first, children in slot order; each leaf gets the next index and the mean
  // of its pixels, each component divided with truncation.
  void qqoctvlt(std::uint16_t n, int* next, unsigned char* red, unsigned char* green, unsigned char* blue) {
    OctreeNode& d = node[n];
    if (d.leaf) {
      const int i = (*next)++;
      d.index = static_cast<std::uint8_t>(i);
      const std::uint64_t c = d.count ? d.count : 1;
      red[i] = static_cast<unsigned char>(d.sum[0] / c);
      green[i] = static_cast<unsigned char>(d.sum[1] / c);
      blue[i] = static_cast<unsigned char>(d.sum[2] / c);
      return;
    }
    for (std::uint16_t c : d.child)
      if (c) qqoctvlt(c, next, red, green, blue);
  }

  // qqoctclr: the leaf a pixel's path reaches; a missing child on the way gives index 0.
  unsigned qqoctclr(const unsigned char* p) const {
    std::uint16_t n = root;
    if (!n) return 0;
    while (!node[n].leaf && node[n].level < kDepth) {
      n = node[n].child[slot(p, node[n].level)];
      if (!n) return 0;
    }
    return node[n].index;
  }
};

// qqoctdel: the pool goes in one piece.
OctreeQuantiser::OctreeQuantiser() : tree_(new (std::nothrow) OctreeTree) {}
OctreeQuantiser::~OctreeQuantiser() { delete tree_; }

void OctreeQuantiser::add(const unsigned char* pixels, int n, int step) {
  if (!tree_) return;
  for (int i = 0; i < n; ++i, pixels += step) tree_->qqoctadd(pixels);
}

int OctreeQuantiser::palette(unsigned char* red, unsigned char* green, unsigned char* blue) {
  if (!tree_ || !tree_->root) return 0;
  int next = 0;
  tree_->qqoctvlt(tree_->root, &next, red, green, blue);
  return next;
}

void OctreeQuantiser::map(const unsigned char* pixels, int n, int step, unsigned char* indices) const {
  if (!tree_) {
    std::memset(indices, 0, static_cast<std::size_t>(n > 0 ? n : 0));
    return;
  }
  std::uint32_t key = 0;
  unsigned index = 0;
  bool known = false;
  for (int i = 0; i < n; ++i, pixels += step) {
    const std::uint32_t k = rgb_key(pixels);
    if (!known || k != key) {
      index = tree_->qqoctclr(pixels);
      key = k;
      known = true;
    }
    indices[i] = static_cast<unsigned char>(index);
  }
}

int qqquant(const unsigned char* rgb, int width, int height, unsigned char* indices, unsigned char* red,
            unsigned char* green, unsigned char* blue) {
  if (width < 1 || height < 1) return 0;
  OctreeQuantiser q;
  if (!q.ready()) return -2;
  for (int y = 0; y < height; ++y) q.add(rgb + static_cast<std::int64_t>(y) * width * 3, width, 3);
  q.palette(red, green, blue);
  for (int y = 0; y < height; ++y) {
    const std::int64_t at = static_cast<std::int64_t>(y) * width;
    q.map(rgb + at * 3, width, 3, indices + at);
  }
  return 0;
}

}  // namespace plk
