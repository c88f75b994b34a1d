// The 16-bit Windows metafile replayed (plain, or placeable with its 22-byte header in front):
// pens, brushes, object selection, moves and lines, polygons, pattern blits and text.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/utl_options.hpp"
#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"

namespace drv {

namespace wmf {

constexpr float kUnit = 254.0f / 1440.0f;  // logical units of 1/1440 inch to 0.1 mm
constexpr int kNone = -1;

struct Object {
  int colour;  // explicit colour value, or kNone
  int kind;    // 0 pen, 1 brush
};

inline int rounded(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace wmf

template <class Canvas>
int ProcessWMFFile(utl::UtlOptions* opt, plk::ByteReader bytes, int pass, Canvas& canvas) {
  using namespace wmf;
  const float k = kUnit;
  if (opt->ftype == utl::kTypePlaceableWmf) bytes.skip(22);
  bytes.skip(6);
  bytes.u32le();
  const std::uint16_t nobjects = bytes.u16le();
  bytes.u32le();
  bytes.u16le();
  if (!bytes.ok()) {
    utl::PrintMessage("<<<< The WMF file is not complete!", opt->prog);
    return 1;
  }
  plk::OwnedBuffer<Object> objects;
  if (nobjects > 0 && !objects.allocate(nobjects)) {
    utl::PrintMessage("<<<< Not enough memory!", opt->prog);
    return 1;
  }
  for (std::uint16_t i = 0; i < nobjects; ++i) objects[i] = Object{kNone, 0};
  // Black and white trade places for a page that starts black; CGM keeps the file's colours, and
  // PostScript and PDF pages are white paper, as the file's own page was.
  const bool keep_black = opt->reverse || opt->device == utl::kDevCgm || opt->device == utl::kDevPostScript ||
                          opt->device == utl::kDevPdf || (opt->tabidx >= 4 && opt->tabidx <= 6);
  int made_r = 0, made_g = 0, made_b = 0, made_kind = 0;
  int selected = -1;
  int fill = 0x01000000;
  int text_offset = 8;
  float sine = 0, cosine = 1;
  plk::OwnedBuffer<int> xs, ys;
  while (bytes.has(6)) {
    const std::uint32_t size = bytes.u32le();
    const std::uint16_t function = bytes.u16le();
    if (function == 0) return 0;  // end of file
    // A record is at least its own six bytes; a shorter size would never move on.
    if (size < 3 || (size - 3) > bytes.left() / 2) {
      utl::PrintMessage("<<<< Bad record in WMF file!", opt->prog);
      return 1;
    }
    plk::ByteReader rec = bytes.sub(bytes.pos(), std::uint64_t{size - 3} * 2);
    bytes.skip(std::uint64_t{size - 3} * 2);
    const std::uint32_t nwords = size - 3;
    auto word = [&](std::uint32_t i) -> std::uint16_t {
      if (i >= nwords) return 0;
      plk::ByteReader r = rec.sub(std::uint64_t{i} * 2, 2);
      return r.u16le();
    };
    auto byte = [&](std::uint32_t i) -> int {
      if (i >= nwords * 2) return 0;
      plk::ByteReader r = rec.sub(i, 1);
      return r.u8();
    };
    switch (function) {
      case 0x0324: {  // Polygon
        const std::uint32_t n = word(0);
        if (n == 0 || 1 + 2 * n > nwords) break;
        if (!xs.allocate(n) || !ys.allocate(n)) {
          utl::PrintMessage("<<<< Not enough memory!", opt->prog);
          return 1;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
          xs[i] = rounded(word(1 + 2 * i) * k);
          ys[i] = rounded(word(2 + 2 * i) * k);
        }
        if (pass == 2) canvas.area(xs.data(), ys.data(), static_cast<int>(n));
        break;
      }
      case 0x02FA:  // CreatePenIndirect
        made_r = byte(6), made_g = byte(7), made_b = byte(8), made_kind = 0;
        break;
      case 0x02FC:  // CreateBrushIndirect
        made_r = byte(2), made_g = byte(3), made_b = byte(4), made_kind = 1;
        break;
      case 0x0213:  // LineTo (y, x)
        if (pass == 2) canvas.draw(word(1) * k, word(0) * k);
        break;
      case 0x0214:  // MoveTo (y, x)
        if (pass == 2) canvas.move(word(1) * k, word(0) * k);
        break;
      case 0x020C:  // SetWindowExt (y, x)
        if (pass == 1) {
          opt->pagew = rounded(word(1) * k);
          opt->pageh = rounded(word(0) * k);
          return 0;
        }
        break;
      case 0x012D: {  // SelectObject
        const std::uint16_t i = word(0);
        if (i >= nobjects) break;
        if (objects[i].colour == kNone) {
          int r = made_r, g = made_g, b = made_b;
          if (!keep_black) {
            if (r == 255 && g == 255 && b == 255) r = g = b = 0;
            else if (r == 0 && g == 0 && b == 0) r = g = b = 255;
          }
          objects[i] = Object{0x01000000 + r + 256 * g + 65536 * b, made_kind};
        }
        selected = i;
        if (objects[i].kind == 0) {
          if (pass == 2) canvas.colour(objects[i].colour);
        } else {
          fill = objects[i].colour;
        }
        break;
      }
      case 0x01F0: {  // DeleteObject
        const std::uint16_t i = word(0);
        if (i < nobjects) objects[i].colour = kNone;
        break;
      }
      case 0x061D: {  // PatBlt (rop, h, w, y, x)
        const float h = word(2), w = word(3), y = word(4), x = word(5);
        const float X = x * k, Y = y * k;
        const int colour = selected >= 0 && objects[selected].colour != kNone ? objects[selected].colour : fill;
        if (pass == 2)
          canvas.rect(rounded(X), rounded(Y), static_cast<int>((w + x - 1) * k - X + 1.5f),
                      static_cast<int>((h + y - 1) * k - Y + 1.5f), colour);
        break;
      }
      case 0x02FB: {  // CreateFontIndirect
        const float s = word(0) * 8 * k;
        int t = static_cast<int>(s / 13);
        if (t < 31) t = static_cast<int>(s / 16);
        text_offset = static_cast<int>(t / 4.2);
        const int degrees = static_cast<std::int16_t>(word(2)) / 10;
        const double rad = degrees * 3.1415927 / 180;
        sine = static_cast<float>(std::sin(rad));
        cosine = static_cast<float>(std::cos(rad));
        if (pass == 2) {
          canvas.text_angle(degrees);
          canvas.text_height(t);
          canvas.stroke_font();
        }
        break;
      }
      case 0x0521: {  // TextOut (count, string, y, x)
        const std::uint32_t count = word(0);
        const std::uint32_t at = 1 + (count + 1) / 2;
        if (count == 0 || at + 1 >= nwords) break;
        const char text[2] = {static_cast<char>(byte(2)), '\0'};
        const float y = word(at), x = word(at + 1);
        if (pass == 2 && text[0])
          canvas.text(text, static_cast<int>(text_offset * sine) + rounded(x * k),
                      static_cast<int>(text_offset * cosine) + rounded(y * k));
        break;
      }
      default:  // SetTextColor and the rest: read and ignored
        break;
    }
  }
  utl::PrintMessage("<<<< The WMF file is not complete!", opt->prog);
  return 1;
}

}  // namespace drv
