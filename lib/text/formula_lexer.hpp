// The lexer of formula texts: one token at a time from the code buffer of the current text
// (icodbf, nlexan codes), read from ilexan on.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Token results of qqlexan besides the character codes.
inline constexpr int kTokEnd = -1;        // end of the text
inline constexpr int kTokCommand = 257;   // a command; its name is in clexvn
inline constexpr int kTokExponent = 267;  // "^" in math mode
inline constexpr int kTokIndex = 268;     // "_" in math mode

// Token classes, in ilexvt.
inline constexpr int kTokClassChar = 256;       // an ordinary (or escaped) character
inline constexpr int kTokClassCommand = 257;    // a command
inline constexpr int kTokClassStructure = 258;  // "{", "}", the root index brackets, exponent, index

// The longest command name kept (clexvn); longer names are read to their end and cut.
inline constexpr int kTexNameMax = 32;

// The next token: a character code (class 256), "{" or "}" (258), "[" or "]" (258 while ilexsq
// is 1, else 256), kTokExponent or kTokIndex (258, math mode only), kTokCommand (257), or
// kTokEnd. Moves ilexan past it; switches ilexma at each "$".
int qqlexan(G_PLAKOR* g);

// The next code at or after ilexan that is not a blank, without moving; 0 when only blanks
// remain.
int qqlookup(const G_PLAKOR* g);

// The formula control character (the fifth control character, a backslash by default).
int formula_control(const G_PLAKOR* g);

}  // namespace plk
