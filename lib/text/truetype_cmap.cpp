// Characters to glyphs: the format 4 cmap subtable of a TrueType font (segments of character
// codes, each mapped by a delta or through the glyph array) and the library's internal codes
// as Unicode.
#include "devices/national_chars.hpp"
#include "text/truetype_tables.hpp"

namespace plk {

namespace {

constexpr std::uint16_t kPlatformMicrosoft = 3, kEncodingUnicodeBmp = 1;
constexpr std::uint64_t kFormat4Head = 14;  // format, length, language, segCountX2, search fields

// n words of the subtable into *out; false when the room cannot be had.
bool read_words(ByteReader* r, std::uint64_t n, OwnedBuffer<std::uint16_t>* out) {
  if (!out->allocate(n)) return false;
  for (std::uint64_t i = 0; i < n; ++i) (*out)[i] = r->u16();
  return true;
}

}  // namespace

int qqttfmap(TtfFont* f, ByteReader cmap) {
  cmap.skip(2);  // version
  const std::uint16_t ntables = cmap.u16();
  bool found = false;
  std::uint32_t offset = 0;
  for (int i = 0; i < ntables && !found; ++i) {
    const std::uint16_t platform = cmap.u16();
    const std::uint16_t encoding = cmap.u16();
    offset = cmap.u32();
    found = platform == kPlatformMicrosoft && encoding == kEncodingUnicodeBmp;
  }
  if (!cmap.ok()) return kTtfReadError;
  if (!found) return kTtfNoUnicodeCmap;

  ByteReader head = cmap.sub(offset, kFormat4Head);
  if (!head.ok()) return kTtfReadError;
  const std::uint16_t format = head.u16();
  if (format != 4) return kTtfNotFormat4;
  const std::uint16_t length = head.u16();
  head.skip(2);  // language
  const std::uint16_t segments = head.u16() / 2;

  // endCode, reservedPad, startCode, idDelta and idRangeOffset take 16 + 8 x segCount bytes of
  // the subtable's length; the rest of it is the glyph array, held with idRangeOffset as one.
  const std::uint64_t fixed = 16 + 8 * std::uint64_t{segments};
  if (length < fixed) return kTtfReadError;
  ByteReader body = cmap.sub(offset, length);
  if (!body.ok()) return kTtfReadError;
  body.seek(kFormat4Head);

  f->cmap_format = static_cast<std::int16_t>(format);
  f->cmap_length = length;
  f->segment_count = segments;
  f->range_words = static_cast<std::uint32_t>((length - fixed) / 2 + segments);
  if (!read_words(&body, segments, &f->end_codes)) return kTtfNoMemory;
  body.skip(2);  // reservedPad
  if (!read_words(&body, segments, &f->start_codes)) return kTtfNoMemory;
  if (!read_words(&body, segments, &f->deltas)) return kTtfNoMemory;
  if (!read_words(&body, f->range_words, &f->range_offsets)) return kTtfNoMemory;
  return body.ok() ? kTtfOk : kTtfReadError;
}

int ttf_cmap_glyph(const TtfFont& f, int code, int* glyph) {
  // Every segment that holds the code is applied; the last one gives the glyph.
  int result = 0;
  for (std::uint32_t s = 0; s < f.segment_count; ++s) {
    if (code < f.start_codes[s] || code > f.end_codes[s]) continue;
    const std::uint16_t range = f.range_offsets[s];
    if (range == 0) {
      result = (code + f.deltas[s]) & 0xFFFF;
      continue;
    }
    // idRangeOffset counts bytes from its own word to the glyph word of startCode.
    const std::uint64_t at = s + range / 2 + static_cast<std::uint64_t>(code - f.start_codes[s]);
    if (at >= f.range_words) return kTtfReadError;
    const std::uint16_t word = f.range_offsets[at];
    result = word == 0 ? 0 : (word + f.deltas[s]) & 0xFFFF;
  }
  *glyph = result;
  return kTtfOk;
}

int ttf_unicode(int code) {
  if (code >= kNationalFirst && code < kNationalLast) return kNationalLatin1[code - kNationalFirst];
  switch (code) {
    case kNationalLast: return 208;  // Ð: the internal code 187 (the writers' table has © there)
    case 263: return 164;            // ¤
    case 264: return 169;            // ©
    default: return code;
  }
}

}  // namespace plk
