// Text codes: a text (a zero-terminated byte string in the coding icdfnt) becomes an array of
// character codes, national shift pairs become accented letters, and each code becomes the
// internal code of the stroke fonts together with the alphabet slot that holds it.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Codings of icdfnt, in the order of the coding keywords.
enum TextCoding { kCodeStan = 0, kCodeIso1, kCodeIso2, kCodeIso3, kCodeIso5, kCodeKoi8, kCodeUtf8, kCodeIso7 };

// The most codes one text holds.
inline constexpr int kTextCodes = 256;

// Decodes text into at most capacity codes (one per byte, or UTF-8 with the coding kCodeUtf8).
// Returns the number of codes less the trailing blanks; -1 after warning 174 on a UTF-8 syntax
// error, -2 after warning 174 when the array is full. Never reads past the terminating zero.
int jqqutf(G_PLAKOR* g, const char* text, int* codes, int capacity, int coding);

// Encodes n codes as text into out (size bytes with the terminating zero): one byte per code,
// or UTF-8 with kCodeUtf8. Returns the bytes written; -1 after warning 174.
int jqqutf2(G_PLAKOR* g, const int* codes, int n, char* out, int size, int coding);

// Replaces each national shift character and its letter by the accented letter (warning 18 for
// a letter the shift character has none for); *n becomes the new count.
void strsft(G_PLAKOR* g, int* codes, int* n);

// The internal code of a code of the coding icdfnt; *slot (1-6) becomes the alphabet slot that
// holds it where the coding says so.
int qqgcod(G_PLAKOR* g, int code, int* slot);

}  // namespace plk
