// The library's national characters (character codes 127..187: umlauts, accented letters, the
// Spanish marks and the copyright sign) as ISO-8859-1 codes. For these characters ISO-8859-1 and
// the WinAnsi encoding of the standard PDF fonts agree, so the SVG, PDF and IPE writers share the
// table.
#pragma once

namespace plk {

inline constexpr int kNationalFirst = 127;
inline constexpr int kNationalLast = 187;

inline constexpr unsigned char kNationalLatin1[kNationalLast - kNationalFirst + 1] = {
    196, 214, 220, 228, 246, 252, 223, 197, 216, 198,  // Ä Ö Ü ä ö ü ß Å Ø Æ
    229, 248, 230, 209, 241, 199, 231, 203, 207, 235,  // å ø æ Ñ ñ Ç ç Ë Ï ë
    239, 193, 201, 205, 211, 218, 225, 233, 237, 243,  // ï Á É Í Ó Ú á é í ó
    250, 192, 200, 204, 210, 217, 224, 232, 236, 242,  // ú À È Ì Ò Ù à è ì ò
    249, 194, 202, 206, 212, 219, 226, 234, 238, 244,  // ù Â Ê Î Ô Û â ê î ô
    251, 195, 227, 213, 245, 221, 253, 255, 161, 191,  // û Ã ã Õ õ Ý ý ÿ ¡ ¿
    169,                                               // ©
};

// The ISO-8859-1 code of a national character code; codes from kNationalFirst up to `last` are
// translated, every other code gives a blank (32). Codes below kNationalFirst are not national
// characters and are left to the caller.
inline int national_latin1(int code, int last = kNationalLast) {
  if (last > kNationalLast) last = kNationalLast;
  if (code < kNationalFirst || code > last) return 32;
  return kNationalLatin1[code - kNationalFirst];
}

}  // namespace plk
