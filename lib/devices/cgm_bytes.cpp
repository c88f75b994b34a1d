// Byte splitters and the word reader for CGM input.
#include "devices/cgm_bytes.hpp"

#include "core/messages.hpp"

namespace plk {

namespace {
int signed_byte(int b) { return b >= 128 ? b - 256 : b; }
}  // namespace

void gbyt01(int word, int* low, int* high) {
  *high = signed_byte((word >> 8) & 0xff);
  *low = signed_byte(word & 0xff);
}

void gbyt03(int value, int* r, int* g, int* b) {
  *r = (value >> 16) & 0xff;
  *g = (value >> 8) & 0xff;
  *b = value & 0xff;
}

int gbyte2(G_PLAKOR* g, std::FILE* fp, int* word, CgmBlock* block) {
  if (block->first || block->index >= block->count) {
    const std::size_t got = fp ? std::fread(block->bytes, 1, sizeof block->bytes, fp) : 0;
    block->count = static_cast<int>(got / 2);  // an odd last byte is no word
    block->index = 0;
    block->first = false;
    if (block->count == 0) {
      qqerror(g, 194, "Unexpected end of CGM file");
      return 1;
    }
  }
  const unsigned char* p = block->bytes + 2 * block->index++;
  const int v = p[0] << 8 | p[1];  // big-endian on every host
  *word = v >= 32768 ? v - 65536 : v;
  return 0;
}

}  // namespace plk
