// Text to codes and back, the national shift characters, and codes to the internal character set
// of the stroke fonts through the generated coding tables.
#include "text/text_codes.hpp"

#include <cstring>

#include "core/messages.hpp"
#include "text/coding_tables.hpp"

namespace plk {

namespace {

int coding_error(G_PLAKOR* g, const char* text, int result) {
  qqserr(g, text);
  warnin(g, 174);
  return result;
}

// The UTF-8 bytes of a code up to 2097151 (at most 4); returns their number.
int utf8_bytes(int code, unsigned char out[4]) {
  if (code < 0x80) {
    out[0] = static_cast<unsigned char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
  out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
  return 4;
}

// The shift-table column of a coding; -1 for the codings without shift characters.
int shift_family(int coding) {
  switch (coding) {
    case kCodeStan: return codedata::kShiftStandard;
    case kCodeIso1: return codedata::kShiftIso1;
    case kCodeUtf8: return codedata::kShiftUnicode;
    case kCodeIso2: return codedata::kShiftIso2;
    case kCodeIso3: return codedata::kShiftIso3;
    default: return -1;
  }
}

// Glyph of a code point above U+00FF; nullptr where the fonts have none.
const codedata::WideGlyph* wide_glyph(int cp) {
  int lo = 0, hi = codedata::kWideGlyphCount - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = static_cast<int>(codedata::kWideGlyphs[mid].cp);
    if (c == cp) return &codedata::kWideGlyphs[mid];
    if (c < cp)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

int from_table(const codedata::CodeSlot& e, int* slot) {
  if (e.slot != 0) *slot = e.slot;
  return e.code;
}

}  // namespace

int jqqutf(G_PLAKOR* g, const char* text, int* codes, int capacity, int coding) {
  if (!text) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int n = 0;
  while (*p != 0) {
    int code = *p++;
    if (coding == kCodeUtf8 && code >= 0x80) {
      int more;
      if (code >= 0xC0 && code <= 0xDF) {
        more = 1;
        code &= 0x1F;
      } else if (code >= 0xE0 && code <= 0xEF) {
        more = 2;
        code &= 0x0F;
      } else if (code >= 0xF0 && code <= 0xF7) {
        more = 3;
        code &= 0x07;
      } else {
        return coding_error(g, "Syntax error in UTF string", -1);
      }
      // Each continuation byte is tested before the next is read: the terminating zero ends a
      // truncated sequence as an error, never a read beyond it.
      for (int i = 0; i < more; ++i) {
        const int c = *p;
        if (c < 0x80 || c > 0xBF) return coding_error(g, "Syntax error in UTF string", -1);
        ++p;
        code = (code << 6) | (c & 0x3F);
      }
    }
    if (n >= capacity) return coding_error(g, "Not enough space in array", -2);
    codes[n++] = code;
  }
  while (n > 0 && codes[n - 1] == 32) --n;
  return n;
}

int jqqutf2(G_PLAKOR* g, const int* codes, int n, char* out, int size, int coding) {
  int len = 0;
  if (out && size > 0) out[0] = 0;
  for (int i = 0; i < n; ++i) {
    const int code = codes[i];
    unsigned char bytes[4];
    int k;
    if (coding == kCodeUtf8 && code >= 0x80) {
      if (code > 2097151) return coding_error(g, "Number too big for UTF8 conversion", -1);
      k = utf8_bytes(code, bytes);
    } else {
      bytes[0] = static_cast<unsigned char>(code & 0xFF);
      k = 1;
    }
    // The bytes and the terminating zero must fit.
    if (!out || static_cast<long long>(len) + k >= size) return coding_error(g, "Not enough space in string", -1);
    std::memcpy(out + len, bytes, static_cast<std::size_t>(k));
    len += k;
    out[len] = 0;
  }
  return len;
}

void strsft(G_PLAKOR* g, int* codes, int* n) {
  const int family = shift_family(g->icdfnt);
  if (g->ieusft == 0 || family < 0 || !codes || !n) return;
  int out = 0;
  int i = 0;
  while (i < *n) {
    const int c = codes[i];
    int group = -1;
    if (i + 1 < *n && c != 0)
      for (int k = 0; k < 8; ++k)
        if (g->igsft[k] == c) group = k;  // the last group with this character counts
    if (group < 0) {
      codes[out++] = c;
      ++i;
      continue;
    }
    const int next = codes[i + 1];
    if (next == c) {  // a doubled shift character stands for itself
      codes[out++] = c;
      i += 2;
      continue;
    }
    const codedata::ShiftGroup& sg = codedata::kShiftGroups[group];
    int found = -1;
    for (int k = 0; k < sg.length; ++k)
      if (static_cast<unsigned char>(codedata::kShiftLetters[sg.start + k]) == next) found = sg.start + k;
    if (found < 0) {
      char shown[8];
      const int len = jqqutf2(g, &next, 1, shown, sizeof shown, g->icdfnt == kCodeUtf8 ? kCodeUtf8 : kCodeStan);
      if (len < 0) shown[0] = 0;
      warnc1(g, 18, shown);
      codes[out++] = c;  // the shift character stays; its follower is read normally
      ++i;
      continue;
    }
    codes[out++] = codedata::kShiftResults[found][family];
    i += 2;
  }
  *n = out;
}

int qqgcod(G_PLAKOR* g, int code, int* slot) {
  if (code < 33) return 32;
  if (code <= 126) return code;
  const int coding = g->icdfnt;
  if (coding == kCodeStan) return code;
  // The mathematics slot has upper codes of its own.
  if (*slot == 3 && code <= g->istlen[2] + 31) return code;
  int result = 32;
  switch (coding) {
    case kCodeIso1:
    case kCodeIso2:
    case kCodeIso3: {
      const int table = coding == kCodeIso1 ? codedata::kIso1 : coding == kCodeIso2 ? codedata::kIso2 : codedata::kIso3;
      if (code >= 160 && code <= 255) result = from_table(codedata::kCodingBytes[table][code - 160], slot);
      break;
    }
    case kCodeIso5:
    case kCodeKoi8:
    case kCodeIso7: {
      const int table = coding == kCodeIso5 ? codedata::kIso5 : coding == kCodeKoi8 ? codedata::kKoi8 : codedata::kIso7;
      if (code >= 160 && code <= 255)
        result = from_table(codedata::kCodingBytes[table][code - 160], slot);
      else
        *slot = 1;
      break;
    }
    case kCodeUtf8:
      if (code <= 255) {
        if (code >= 160) result = from_table(codedata::kCodingBytes[codedata::kIso1][code - 160], slot);
      } else if (const codedata::WideGlyph* w = wide_glyph(code)) {
        if (w->slot != 0) *slot = w->slot;
        result = w->code;
      } else if ((code >= 0x386 && code <= 0x3CE) || (code >= 0x400 && code <= 0x45F)) {
        *slot = 1;  // a Greek or Cyrillic code point the slots lack
      }
      break;
    default:
      return code;
  }
  return result == 0 ? 32 : result;
}

}  // namespace plk
