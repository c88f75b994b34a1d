// The pixel side of the PNG reader: the row filters of the PNG standard reversed, and rows of
// every colour type and bit depth turned into RGB triples with an opacity row.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace plk::png {

// What the chunks before the image data said.
struct PngInfo {
  std::int64_t width = 0, height = 0;
  int depth = 0, colour_type = 0, interlace = 0;
  unsigned char palette[768] = {};
  int palette_bytes = 0;
  unsigned char trns[256] = {};
  int trns_bytes = 0;  // 0: no tRNS chunk in force
  bool background = false;
  unsigned char bg[3] = {};
  bool alpha_channel() const { return colour_type == 4 || colour_type == 6; }
  bool has_opacity() const { return alpha_channel() || trns_bytes > 0; }
};

// Samples per pixel of a colour type.
inline int channels(int colour_type) {
  switch (colour_type) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// Bytes of a row of n pixels (without the filter byte) and bytes of a whole pixel, at least 1.
inline std::uint64_t row_bytes(const PngInfo& p, std::uint64_t n) {
  return (n * static_cast<std::uint64_t>(channels(p.colour_type)) * static_cast<std::uint64_t>(p.depth) + 7) / 8;
}
inline int pixel_bytes(const PngInfo& p) {
  const int b = channels(p.colour_type) * p.depth / 8;
  return b < 1 ? 1 : b;
}

// Reverses the filter of one row of len bytes in place; prior is the row above (already
// reversed) or null for the first row of an image or pass. Filter types above 4 leave the row.
inline void unfilter(int type, unsigned char* row, const unsigned char* prior, std::size_t len, int bpp) {
  const std::size_t b = static_cast<std::size_t>(bpp);
  switch (type) {
    case 1:
      for (std::size_t i = b; i < len; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - b]);
      break;
    case 2:
      if (prior)
        for (std::size_t i = 0; i < len; ++i) row[i] = static_cast<unsigned char>(row[i] + prior[i]);
      break;
    case 3:
      if (prior) {
        for (std::size_t i = 0; i < b && i < len; ++i) row[i] = static_cast<unsigned char>(row[i] + (prior[i] >> 1));
        for (std::size_t i = b; i < len; ++i)
          row[i] = static_cast<unsigned char>(row[i] + ((row[i - b] + prior[i]) >> 1));
      } else {
        for (std::size_t i = b; i < len; ++i) row[i] = static_cast<unsigned char>(row[i] + (row[i - b] >> 1));
      }
      break;
    case 4:
      if (!prior) {  // Paeth over a zero row is the Sub filter
        for (std::size_t i = b; i < len; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - b]);
        break;
      }
      for (std::size_t i = 0; i < b && i < len; ++i) row[i] = static_cast<unsigned char>(row[i] + prior[i]);
      for (std::size_t i = b; i < len; ++i) {
        const int a = row[i - b], up = prior[i], c = prior[i - b];
        const int pa = std::abs(up - c), pb = std::abs(a - c), pc = std::abs(a + up - 2 * c);
        const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc) ? up : c;
        row[i] = static_cast<unsigned char>(row[i] + pred);
      }
      break;
    default:
      break;
  }
}

// Sample i of a row of samples of depth 1, 2 or 4 bits, the most significant bits first.
inline unsigned small_sample(const unsigned char* row, std::int64_t i, int depth) {
  const std::int64_t bit = i * depth;
  return (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1);
}

// Turns n pixels of a reversed data row into RGB triples and, when alpha is given, opacity
// bytes. True when a palette index lay beyond the palette (that pixel takes entry 0).
inline bool convert_row(const PngInfo& p, const unsigned char* d, std::int64_t n, unsigned char* rgb,
                        unsigned char* alpha) {
  bool bad = false;
  const bool trns = p.trns_bytes > 0;
  switch (p.colour_type) {
    case 0:
      if (p.depth == 16) {
        for (std::int64_t i = 0; i < n; ++i, d += 2) {
          rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = d[0];
          if (alpha) alpha[i] = trns && d[0] == p.trns[0] && d[1] == p.trns[1] ? 0 : 255;
        }
      } else if (p.depth == 8) {
        for (std::int64_t i = 0; i < n; ++i) {
          rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = d[i];
          if (alpha) alpha[i] = trns && d[i] == p.trns[1] ? 0 : 255;
        }
      } else {
        const unsigned scale = p.depth == 1 ? 255 : p.depth == 2 ? 85 : 17;
        for (std::int64_t i = 0; i < n; ++i) {
          const unsigned v = small_sample(d, i, p.depth);
          rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = static_cast<unsigned char>(v * scale);
          if (alpha) alpha[i] = trns && v == p.trns[1] ? 0 : 255;
        }
      }
      break;
    case 2:
      if (p.depth == 16) {
        for (std::int64_t i = 0; i < n; ++i, d += 6) {
          rgb[3 * i] = d[0];
          rgb[3 * i + 1] = d[2];
          rgb[3 * i + 2] = d[4];
          if (alpha) alpha[i] = trns && std::memcmp(d, p.trns, 6) == 0 ? 0 : 255;
        }
      } else {
        if (rgb != d) std::memcpy(rgb, d, static_cast<std::size_t>(n) * 3);
        if (alpha)
          for (std::int64_t i = 0; i < n; ++i)
            alpha[i] = trns && d[3 * i] == p.trns[1] && d[3 * i + 1] == p.trns[3] && d[3 * i + 2] == p.trns[5] ? 0 : 255;
      }
      break;
    case 3: {
      const int entries = p.palette_bytes / 3;
      for (std::int64_t i = 0; i < n; ++i) {
        const unsigned k = p.depth == 8 ? d[i] : small_sample(d, i, p.depth);
        const unsigned e = static_cast<int>(k) < entries ? k : 0;
        bad |= static_cast<int>(k) >= entries;
        std::memcpy(rgb + 3 * i, p.palette + 3 * e, 3);  // an empty palette reads black
        if (alpha) alpha[i] = static_cast<int>(k) < p.trns_bytes ? p.trns[k] : 255;
      }
      break;
    }
    case 4: {
      const int step = p.depth / 4;  // 2 bytes (depth 8) or 4 (depth 16) a pixel
      for (std::int64_t i = 0; i < n; ++i, d += step) {
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = d[0];
        if (alpha) alpha[i] = d[step / 2];
      }
      break;
    }
    case 6: {
      const int step = p.depth / 2, s = p.depth / 8;  // 4 or 8 bytes a pixel
      for (std::int64_t i = 0; i < n; ++i, d += step) {
        rgb[3 * i] = d[0];
        rgb[3 * i + 1] = d[s];
        rgb[3 * i + 2] = d[2 * s];
        if (alpha) alpha[i] = d[3 * s];
      }
      break;
    }
    default:
      break;
  }
  return bad;
}

// Composites n pixels over the background colour (colour types 4 and 6 with a bKGD chunk).
inline void over_background(unsigned char* rgb, const unsigned char* alpha, const unsigned char bg[3], std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    const double w = alpha[i] / 255.0;
    for (int c = 0; c < 3; ++c)
      rgb[3 * i + c] = static_cast<unsigned char>(bg[c] * (1.0 - w) + rgb[3 * i + c] * w + 0.5);
  }
}

}  // namespace plk::png
