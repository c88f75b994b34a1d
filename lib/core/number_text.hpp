// Number-to-text and bounded string routines. They never allocate, never use the locale and never
// write past the size the caller gives; each returns the length of the text it left.
#pragma once
#include "core/gate.hpp"

namespace plk {

int qqfcha(real value, int ndec, char* out, int size, int width);   // fixed-point text
int qqicha(int value, char* out, int size, int width, int fill);    // integer text; fill 1 = zeros
int qqscpy(char* dest, const char* src, int maxlen);
int qqscat(char* dest, const char* src, int maxlen);
// Appends text filled with blanks to `width`: left-justified (blanks after it) or right-justified.
void append_padded(char* dest, const char* text, int width, bool left, int maxlen);
int qqfcat(char* dest, real value, int ndec, int maxlen);           // appends " value"
int qqicat(char* dest, int value, int maxlen);
int qqgint(const char* line, int n);                                // n-th blank-separated integer

// Rewrites the number text s (len characters; s holds nmax characters and a zero byte) for the
// number mode fmt: fmt[0] the decimal character, fmt[1] the group separator or '0' for none,
// fmt[2] a character put in front or '0' for none. The result is cut at nmax characters.
void gnustr(char* s, int nmax, int len, const char* fmt);

}  // namespace plk
