// Mixed alphabets: a start character opens a segment drawn in another alphabet slot, its end
// character closes it. In a segment of the instruction alphabet (7) the characters are collected
// into commands for inscmd instead of being drawn.
#include "text/characters.hpp"

namespace plk {

namespace {

constexpr int kCommandChars = 20;  // the command buffer cmxcmd

bool argument_char(int c) { return c == 'X' || c == 'x' || c == '.' || c == '-' || (c >= '0' && c <= '9'); }

}  // namespace

int smixal(G_PLAKOR* g, int code, int* slot) {
  if (g->imixbt == 0) return 0;
  if (g->imixop == 0) {
    for (int n = 0; n < 6; ++n) {
      if (g->nalfbt[n] <= 0 || code != g->ialfbt[n]) continue;
      *slot = g->nalfbt[n];
      g->imixop = 1;
      g->smixal.ntemp = g->ialfb2[n];
      if (*slot == 7) {
        g->smixal.nlen = 0;
        g->smixal.ncmd = 0;
      }
      return 1;
    }
    return 0;
  }
  if (code == g->smixal.ntemp) {
    g->imixop = 0;
    if (*slot == 7 && g->smixal.nlen > 0) inscmd(g, g->cmxcmd, g->smixal.nlen);
    *slot = g->ntpbas;
    return 1;
  }
  if (*slot != 7) return 0;
  if (code == ' ') return 1;
  // The length stays within the buffer: beyond it, the last character is overwritten.
  int& len = g->smixal.nlen;
  if (len < 0 || len > kCommandChars) len = kCommandChars;
  if (argument_char(code)) {
    if (len < kCommandChars) ++len;
    g->cmxcmd[len - 1] = static_cast<char>(code);
    return 1;
  }
  if (++g->smixal.ncmd > 1) {  // a new letter ends the command before it
    inscmd(g, g->cmxcmd, len);
    g->smixal.ncmd = 1;
    len = 0;
  }
  if (len < kCommandChars) ++len;
  g->cmxcmd[len - 1] = static_cast<char>(code);
  return 1;
}

}  // namespace plk
