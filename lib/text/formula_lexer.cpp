// The formula lexer: characters, structure characters and command names from the code buffer.
#include "text/formula_lexer.hpp"

#include <cstring>

namespace plk {

namespace {

constexpr int kCodes = static_cast<int>(sizeof(G_PLAKOR::icodbf) / sizeof(G_PLAKOR::icodbf[0]));

// The number of codes that may be read: the text's count within the buffer.
int code_count(const G_PLAKOR* g) { return g->nlexan < 0 ? 0 : g->nlexan > kCodes ? kCodes : g->nlexan; }

int code_at(const G_PLAKOR* g, int i) { return g->icodbf[i]; }

// Characters that the control character escapes: it gives them as ordinary characters.
bool escapable(int c, int control) {
  return c == control || c == '{' || c == '}' || c == '^' || c == '_' || c == '$' || c == '[' || c == ']';
}

// Characters that end a command name (a blank and "{" too, handled apart).
bool ends_name(int c, int control) {
  if (c == control || c == 0) return true;
  switch (c) {
    case '}': case '^': case '_': case '(': case ')': case '*': case '+': case '-': case '/':
    case '=': case '$': case '[': case ']':
      return true;
    default:
      return false;
  }
}

// Reads a command name from ilexan on into clexvn.
void read_name(G_PLAKOR* g, int control) {
  const int n = code_count(g);
  char* name = g->clexvn;
  int len = 0;
  while (g->ilexan < n) {
    const int c = code_at(g, g->ilexan);
    if (c == ' ') {  // a blank ends the name and is consumed
      ++g->ilexan;
      break;
    }
    if (c == '{' || ends_name(c, control)) break;
    // A code outside the byte range cannot belong to a command name of the tables: it is kept
    // as a character that no table holds.
    if (len < kTexNameMax) name[len++] = static_cast<char>(c > 0 && c < 256 ? c : 0x7f);
    ++g->ilexan;
  }
  name[len] = '\0';
  if (std::strcmp(name, "not") == 0 && g->ilexan < n && code_at(g, g->ilexan) == '=') {
    ++g->ilexan;
    std::memcpy(name, "not=", 5);
  }
}

}  // namespace

int formula_control(const G_PLAKOR* g) { return static_cast<unsigned char>(g->csex[4]); }

int qqlexan(G_PLAKOR* g) {
  const int n = code_count(g);
  const int control = formula_control(g);
  if (g->ilexan < 0) g->ilexan = 0;
  for (;;) {
    if (g->ilexma == 1)
      while (g->ilexan < n && code_at(g, g->ilexan) == ' ') ++g->ilexan;
    if (g->ilexan >= n) return kTokEnd;
    const int c = code_at(g, g->ilexan++);
    if (c == control && control != 0) {
      if (g->ilexan < n && escapable(code_at(g, g->ilexan), control)) {
        g->ilexvt = kTokClassChar;
        return code_at(g, g->ilexan++);
      }
      if (g->ilexan < n && code_at(g, g->ilexan) == ' ') {
        ++g->ilexan;
        g->clexvn[0] = '\0';
      } else {
        read_name(g, control);
      }
      g->ilexvt = kTokClassCommand;
      return kTokCommand;
    }
    switch (c) {
      case 0: return kTokEnd;
      case ' ':
        if (g->ilexma == 1) continue;
        g->ilexvt = kTokClassChar;
        return ' ';
      case '$': g->ilexma = g->ilexma == 1 ? 0 : 1; continue;
      case '[':
      case ']': g->ilexvt = g->ilexsq == 1 ? kTokClassStructure : kTokClassChar; return c;
      case '^':
      case '_':
        if (g->ilexma == 1) {
          g->ilexvt = kTokClassStructure;
          return c == '^' ? kTokExponent : kTokIndex;
        }
        g->ilexvt = kTokClassChar;
        return c;
      case '{':
      case '}': g->ilexvt = kTokClassStructure; return c;
      default: g->ilexvt = kTokClassChar; return c;
    }
  }
}

int qqlookup(const G_PLAKOR* g) {
  const int n = code_count(g);
  for (int i = g->ilexan < 0 ? 0 : g->ilexan; i < n; ++i)
    if (code_at(g, i) != ' ') return code_at(g, i);
  return 0;
}

}  // namespace plk
