// Byte splitters and the word reader for CGM input (big-endian 16-bit words in 80-byte blocks).
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

void gbyt01(int word, int* low, int* high);          // the two bytes of a 16-bit word, signed
void gbyt03(int value, int* r, int* g, int* b);      // the bytes of a packed colour 0xRRGGBB

// Read position in a CGM file: the current block of 40 words and how much of it is valid.
struct CgmBlock {
  unsigned char bytes[80];
  int count = 0;     // words read into the block
  int index = 0;     // next word to hand out
  bool first = true; // read a new block on the next call
};

// The next 16-bit word (signed) of the file in host order. 0, or 1 at the end of the file after
// notice 194 "Unexpected end of CGM file"; a block cut short hands out only the words it holds.
int gbyte2(G_PLAKOR* g, std::FILE* fp, int* word, CgmBlock* block);

}  // namespace plk
