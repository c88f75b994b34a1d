// Octree colour quantiser: reduces the RGB pixels of an image to at most 256 palette colours.
// Every pixel is sorted into a tree of depth 8 by the bits of its red, green and blue values; the
// tree is pruned bottom-up whenever it holds more than 256 leaves, and each leaf becomes one
// palette colour, the mean of the pixels that reached it. An image of 256 or fewer colours keeps
// every colour exactly.
#pragma once
#include <cstdint>

namespace plk {

struct OctreeTree;

class OctreeQuantiser {
 public:
  OctreeQuantiser();
  ~OctreeQuantiser();
  OctreeQuantiser(const OctreeQuantiser&) = delete;
  OctreeQuantiser& operator=(const OctreeQuantiser&) = delete;

  bool ready() const { return tree_ != nullptr; }  // false when there was no memory for the tree
  // Sorts n pixels into the tree; each pixel is red, green, blue at the start of `step` bytes.
  void add(const unsigned char* pixels, int n, int step);
  // Numbers the leaves in tree order and writes their colours into the first entries of the
  // palette arrays; the other entries are left alone. Returns the number of colours (0..256).
  int palette(unsigned char* red, unsigned char* green, unsigned char* blue);
  // The palette index of each of n pixels (after palette()).
  void map(const unsigned char* pixels, int n, int step, unsigned char* indices) const;

 private:
  OctreeTree* tree_;
};

// width x height RGB triples (top row first) to as many palette indices, and the palette in
// red, green, blue (256 entries each; entries beyond the colours found are not written).
// 0, or -2 when there is no memory for the tree. An empty image changes nothing.
int qqquant(const unsigned char* rgb, int width, int height, unsigned char* indices, unsigned char* red,
            unsigned char* green, unsigned char* blue);

}  // namespace plk
