// Numbered warnings, notices and the two argument checks used after the level gate.
#pragma once
#include "core/gate.hpp"

namespace plk {

const char* errmes(const G_PLAKOR* g, int code);          // table text, cerr above 100, else " "
void qqserr(G_PLAKOR* g, const char* text);                 // text of the next warning above 100
void warnin(G_PLAKOR* g, int code);                         // warning without argument
void warni1(G_PLAKOR* g, int code, int value);              // warning with an integer argument
void warnc1(G_PLAKOR* g, int code, const char* text);       // warning with a text argument
void qqerror(G_PLAKOR* g, int code, const char* text);      // own text; code < 0: unnumbered notice
void qqprint(G_PLAKOR* g, const char* line);                // a finished line to the message stream
int jqqval(G_PLAKOR* g, int value, int min, int max);       // 0 valid, 1 after warning 2
// A list of n values, each at least min: 0 valid, 1 after warning 2 (the first bad value, or a
// missing list of n > 0 values).
int jqqlst(G_PLAKOR* g, const int* values, int n, int min);
int jqqind(G_PLAKOR* g, const char* list, int n, const char* key);  // 1-based match, 0 after warning 2

// Keyword rule of jqqind: the first four characters, a-z upper-cased (nothing else changes, the
// locale plays no part), blank-padded to four and terminated.
char upper_ascii(char c);
void qqkey4(const char* key, char out[5]);

// The error file opens with the first message that is to go there. Opening it follows the rules
// of the plot files (the existing-file rule, the library mutex), which stand above the core: the
// plot services fill in this entry (plot/error_file.cpp), and the messages call it.
struct ErrorFileEntry {
  void (*open)(G_PLAKOR* g);  // opens the error file when the settings ask for one and it is shut
};
extern const ErrorFileEntry kErrorFile;

}  // namespace plk
