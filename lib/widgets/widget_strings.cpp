// The widget layer's texts: 8-bit input in one of four codings to 16-bit units and back, the
// verify classes of text fields, the decimals of a number, and the byte-exact copy into a
// caller's buffer.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"

namespace plk {

namespace {
#include "widgets/widget_codepages.inc"

// Room for n units and a terminator, zeroed, so the text ends correctly however few units are
// filled. The caller frees it.
std::uint16_t* new_units(WidgetLayer* w, std::size_t n) {
  auto* p = static_cast<std::uint16_t*>(std::calloc(n + 1, sizeof(std::uint16_t)));
  if (!p) qqShowError("Not enough memory", w->routineName);
  return p;
}

// One UTF-8 character from s; its value (low 16 bits kept) and its length, or 0 when malformed.
int utf8_char(const unsigned char* s, unsigned* value) {
  // Example: E2 82 AC has more = 2 and starts with v = 2; the next bytes make it 0x82, then
  // 0x20AC, and 3 is returned.
  const unsigned b = s[0];
  int more;
  if (b < 0x80) {
    *value = b;
    return 1;
  }
  // A continuation byte (0x80 to 0xBF) cannot start a character, and no lead byte from 0xF8 up is
  // taken.
  if (b < 0xC0 || b >= 0xF8) return 0;
  more = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  unsigned v = b & (more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07);
  for (int i = 1; i <= more; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;  // also the end of the text
    v = (v << 6) | (s[i] & 0x3F);
  }
  *value = v & 0xFFFF;
  return more + 1;
}

// Gives the position of a unit in a code table, or -1; qqGetString adds the table's first byte
// value to get the character back.
int place_in(const std::uint16_t* table, int n, unsigned unit) {
  for (int i = 0; i < n; ++i)
    if (table[i] == unit) return i;
  return -1;
}

}  // namespace

// The result is a new buffer that the caller frees, or null after an error line. A null text
// counts as empty, and a coding that is none of the three named ones is read as UTF-8. One unit
// per input byte is enough room, since no coding yields more units than bytes.
std::uint16_t* qqGetUnicode(WidgetLayer* w, const char* text, int coding) {
  const auto* s = reinterpret_cast<const unsigned char*>(text ? text : "");
  const std::size_t n = std::strlen(text ? text : "");
  std::uint16_t* out = new_units(w, n);
  if (!out) return nullptr;
  std::size_t k = 0;
  if (coding == kAnsi) {
    for (; k < n; ++k) out[k] = s[k];
  } else if (coding == kRussian) {
    // The table covers only the upper half: byte 0x85 takes entry 5, while ASCII passes unchanged.
    for (; k < n; ++k) out[k] = s[k] < 0x80 ? s[k] : kRussianCodes[s[k] - 0x80];
  } else if (coding == kGreek) {
    // This table starts at 0xA0, so bytes 0x80 to 0x9F keep their own value.
    for (; k < n; ++k) out[k] = s[k] < 0xA0 ? s[k] : kGreekCodes[s[k] - 0xA0];
  } else {
    for (std::size_t i = 0; i < n;) {
      unsigned v = 0;
      const int len = utf8_char(s + i, &v);
      // One malformed character refuses the whole text; going on with a length of 0 would also
      // never advance i.
      if (len == 0) {
        qqShowError("Syntax error in UTF string", w->routineName);
        std::free(out);
        return nullptr;
      }
      out[k++] = static_cast<std::uint16_t>(v);
      i += static_cast<std::size_t>(len);
    }
  }
  out[k] = 0;
  return out;
}

// The reverse of qqGetUnicode; the caller frees the result. In the one-byte codings a unit without
// a counterpart becomes a blank, so the text keeps its number of characters.
char* qqGetString(WidgetLayer* w, const std::uint16_t* text, int coding) {
  const int n = qqGetItemLength(text);
  // A 16-bit unit needs at most three bytes in UTF-8.
  const std::size_t room = coding == kUtf8 ? 3 * static_cast<std::size_t>(n) + 1 : static_cast<std::size_t>(n) + 1;
  char* out = static_cast<char*>(std::malloc(room));
  if (!out) {
    qqShowError("Not enough memory", w->routineName);
    return nullptr;
  }
  std::size_t k = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned u = text[i];
    if (coding == kUtf8) {
      if (u < 0x80) {
        out[k++] = static_cast<char>(u);
      } else if (u < 0x800) {
        out[k++] = static_cast<char>(0xC0 + (u >> 6));
        out[k++] = static_cast<char>(0x80 + (u & 0x3F));
      } else {
        // Example: 0x20AC gives E0 + 2, 80 + 2 and 80 + 2C, that is E2 82 AC.
        out[k++] = static_cast<char>(0xE0 + (u >> 12));
        out[k++] = static_cast<char>(0x80 + ((u >> 6) & 0x3F));
        out[k++] = static_cast<char>(0x80 + (u & 0x3F));
      }
    } else if (coding == kRussian && u >= 0x80) {
      const int at = place_in(kRussianCodes, 128, u);
      out[k++] = at < 0 ? ' ' : static_cast<char>(0x80 + at);
    } else if (coding == kGreek && u >= 0xA0) {
      const int at = place_in(kGreekCodes, 96, u);
      out[k++] = at < 0 ? ' ' : static_cast<char>(0xA0 + at);
    } else {
      out[k++] = u < 0x100 ? static_cast<char>(u) : ' ';
    }
  }
  out[k] = '\0';
  return out;
}

// With render 1 the toolkit's own fields decide the coding, not the caller's setting.
int field_coding(int render, int coding) {
  if (render != 1) return coding;
  return tk_fields_utf8() ? kUtf8 : kAnsi;
}

// Unlike field_coding, render 1 means UTF-8 here whatever the toolkit's fields hold.
char* qqGetStringUnicode(WidgetLayer* w, const std::uint16_t* text, int render, int coding) {
  return qqGetString(w, text, render == 1 ? kUtf8 : coding);
}

// dst needs room for n + 1 units, because the terminator comes on top of the n copied ones. A null
// src gives an empty text; the result is the number of units copied.
int qqCopyUnicode(std::uint16_t* dst, const std::uint16_t* src, int n) {
  int k = 0;
  if (src)
    for (; k < n && src[k]; ++k) dst[k] = src[k];
  dst[k] = 0;
  return k;
}

int qqGetItemLength(const std::uint16_t* text) {
  int n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// Only tells equal (0) from different (1), with no ordering. Null and empty texts are equal, and
// the test for n == 0 keeps null pointers away from memcmp.
int qqCompareUnicode(const std::uint16_t* a, const std::uint16_t* b) {
  const int n = qqGetItemLength(a);
  if (n != qqGetItemLength(b)) return 1;
  return n == 0 || std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(std::uint16_t)) == 0 ? 0 : 1;
}

void qqSetNewline(std::uint16_t* text, int ch) {
  for (int i = 0; text && text[i]; ++i)
    if (text[i] == ch) text[i] = 10;
}

// Returns 0 for an accepted text and 1 at the first character outside the class. Modes outside 1
// to 13 accept everything, as does an empty text. Only the characters are checked, not their
// order: "1-2+" passes mode 1.
int qqVerifyText(const std::uint16_t* text, int mode) {
  static const char* const kAllowed[] = {
      nullptr, "+-", "+-.", "+-.Dd", "+-.Ee", "", nullptr, nullptr, ".@-", ":", "./", "- /", "xXABCDEFabcdef", nullptr};
  if (mode <= 0 || mode > 13 || !text) return 0;
  for (int i = 0; text[i]; ++i) {
    const unsigned c = text[i];
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool ok;
    switch (mode) {
      case 6: ok = letter || c == ' '; break;
      case 7: ok = digit || letter || c == ' '; break;
      case 8: ok = digit || letter || (c < 0x80 && std::strchr(kAllowed[8], static_cast<int>(c))); break;
      case 13: ok = (c >= '0' && c <= '7') || c == 'o' || c == 'O'; break;
      // The mode is the index into kAllowed. The limit of 0x80 matters because strchr narrows its
      // argument to a char: 0x12B would otherwise pass as '+'.
      default: ok = digit || (c != 0 && c < 0x80 && std::strchr(kAllowed[mode], static_cast<int>(c))); break;
    }
    if (!ok) return 1;
  }
  return 0;
}

// Scales the value by its power of ten, then counts the factors of ten (at most 5) until the
// fraction falls below a tolerance that grows with each step. Example: 12.5 has e = 1 and a =
// 1.25; the fraction vanishes at 125, so k = 2 and the result is 2 - 1 = 1. A value that needs no
// decimals gives -1.
int qqGetDigits(double value) {
  static const float kTolerance[5] = {1e-5f, 1e-4f, 1e-3f, 1e-2f, 1e-1f};
  double a = std::fabs(value);
  const int e = a > 0 ? static_cast<int>(std::trunc(std::log10(a))) : 0;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) a = e > 0 ? a / 10.0 : a * 10.0;
  int k = 0;
  for (double scale = 1; k < 5; ++k, scale *= 10) {
    const double t = scale * a;
    if (std::fabs(static_cast<float>(t - std::trunc(t))) < kTolerance[k]) break;
  }
  const int d = k - e;
  return d < 1 ? -1 : d;
}

// Changes the text in place, so that a number such as 1.5D3 can be read as 1.5e3.
void qqFixExponent(char* text) {
  for (; text && *text; ++text)
    if (*text == 'd' || *text == 'D') *text = 'e';
}

// Null and empty texts count as empty too; a tab does not, as only blanks are skipped.
int qqIsEmpty(const char* text) {
  for (; text && *text; ++text)
    if (*text != ' ') return 0;
  return 1;
}

bool cut_shown_text(char* text, bool utf8) {
  if (!text || std::strlen(text) <= kMaxShownBytes) return false;
  // text[n] is the first byte to go. If it continues a UTF-8 character, the cut moves back to that
  // character's lead byte, which the terminator then overwrites.
  std::size_t n = kMaxShownBytes;
  if (utf8)
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
  text[n] = '\0';
  return true;
}

void show_text(WidgetLayer* w, char* text, bool utf8) {
  if (cut_shown_text(text, utf8)) qqShowError("Too long text", w->routineName);
}

// Copies at most n bytes and then the terminator, so out needs n + 1 bytes. Example: with n = 4,
// "ab" followed by a three-byte character gives just "ab".
void copy_text_bytes(char* out, const char* text, int n, bool utf8) {
  int k = 0;
  for (const char* s = text ? text : ""; s[k] && k < n;) {
    int len = 1;
    if (utf8) {
      const auto b = static_cast<unsigned char>(s[k]);
      len = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (k + len > n) break;  // a character that does not fit whole is left out
      // A character broken off by the end of the text is shortened to the bytes present, so that
      // memcpy does not read past the terminator.
      int j = 1;
      while (j < len && s[k + j]) ++j;
      len = j;
    }
    std::memcpy(out + k, s + k, static_cast<std::size_t>(len));
    k += len;
  }
  out[k] = '\0';
}

}  // namespace plk
