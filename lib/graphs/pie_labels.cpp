// The label boxes of pie charts: the segment's lines of the caller's text buffer (laid out as a
// legend buffer), then the percentage and the value as number labels, measured and drawn through
// the text layer so that the box fits what is drawn.
#include <cmath>
#include <cstring>

#include "axes/label_text.hpp"
#include "core/number_text.hpp"
#include "core/numeric.hpp"
#include "graphs/pie_parts.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

constexpr int kLineText = 256;  // the longest buffer line that is drawn or measured
constexpr int kNumberText = 96;

// Line `line` (1-based) of the buffer without trailing blanks, at most kLineText characters;
// false when the buffer has no such line (or was not laid out by legini).
bool buffer_line(const G_PLAKOR* g, const PieLabel& label, long long line, char* out) {
  out[0] = '\0';
  if (!label.cbuf || g->ilgopt != 1 || line < 1 || line > g->nlglin || g->nlgmax < 1) return false;
  const char* p = label.cbuf + (line - 1) * g->nlgmax;
  int n = 0;
  while (n < g->nlgmax && n < kLineText && p[n] != '\0') {
    out[n] = p[n];
    ++n;
  }
  while (n > 0 && out[n - 1] == ' ') --n;
  out[n] = '\0';
  return true;
}

// A record's text field as a C text.
void field_text(const char* field, int size, char* out) {
  int n = 0;
  for (; n < size && field[n] != '\0'; ++n) out[n] = field[n];
  out[n] = '\0';
}

bool blank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ') return false;
  return true;
}

// The number labels of the label setting: up to two lines.
int number_lines(G_PLAKOR* g, const PieLabel& label, char lines[2][kNumberText]) {
  char front[sizeof g->clpie], back[sizeof g->crpie];
  field_text(g->clpie, static_cast<int>(sizeof g->clpie) - 1, front);
  field_text(g->crpie, static_cast<int>(sizeof g->crpie) - 1, back);
  switch (g->idtpie) {
    case 1:
      bldstr(lines[0], kNumberText, front, back, label.percent, g->ndzpnt, true);
      return 1;
    case 2:
      bldstr(lines[0], kNumberText, front, back, label.value, g->ndzdta, false);
      return 1;
    case 3:
      bldstr(lines[0], kNumberText, front, back, label.value, g->ndzdta, false);
      bldstr(lines[1], kNumberText, "", "", label.percent, g->ndzpnt, true);
      return 2;
    default:
      return 0;
  }
}

}  // namespace

int bldstr(char* out, int size, const char* front, const char* back, real x, int decimals, bool percent) {
  out[0] = '\0';
  if (!blank(front)) {
    qqscat(out, front, size - 1);
    qqscat(out, " ", size - 1);
  }
  char number[48];
  qqfcha(x, decimals == -2 ? jqqdig(x) : decimals, number, sizeof number, 0);
  qqscat(out, number, size - 1);
  qqscat(out, percent ? " % " : " ", size - 1);
  if (!blank(back)) qqscat(out, back, size - 1);
  return static_cast<int>(std::strlen(out));
}

void boxsiz(G_PLAKOR* g, const PieLabel& label, int* w, int* h) {
  int lines = 0, widest = 0;
  char text[kLineText + 1];
  const long long first = static_cast<long long>(label.segment - 1) * label.nlin;
  for (long long i = 1; i <= label.nlin && first + i <= g->nlglin; ++i) {
    if (!buffer_line(g, label, first + i, text)) continue;
    const int len = text_length(g, text);
    if (len == 0) continue;
    ++lines;
    if (len > widest) widest = len;
  }
  char numbers[2][kNumberText];
  const int nn = number_lines(g, label, numbers);
  for (int i = 0; i < nn; ++i) {
    const int len = text_length(g, numbers[i]);
    if (len > widest) widest = len;
  }
  lines += nn;
  if (lines == 0) {
    *w = *h = 0;
    return;
  }
  const double ch = g->nhchar, sp = g->xlinsp;
  *h = nintqq(static_cast<real>(ch + ch * (lines - 0.5) * sp + 2 * g->nfra));
  *w = nintqq(static_cast<real>(widest + ch * 0.5 * sp + 2 * g->nfra));
}

void boxdrw(G_PLAKOR* g, const PieLabel& label, int x, int y, int w, int j) {
  const double s = g->nhchar * g->xlinsp;
  const int inset = static_cast<int>(s / 4);
  double ly = y + g->nfra + inset;
  auto draw = [&](const char* text) {
    const int len = text_length(g, text);
    int lx;
    if (j == 1)
      lx = x + g->nfra + inset;
    else if (j == 2)
      lx = x + w - inset - g->nfra - len;
    else
      lx = x + (w - len) / 2;
    if (len > 0) dtext(g, text, lx, static_cast<int>(ly), 0, g->nhchar);
    ly += s;
  };
  char text[kLineText + 1];
  const long long first = static_cast<long long>(label.segment - 1) * label.nlin;
  for (long long i = 1; i <= label.nlin && first + i <= g->nlglin; ++i)
    if (buffer_line(g, label, first + i, text)) draw(text);
  char numbers[2][kNumberText];
  const int nn = number_lines(g, label, numbers);
  for (int i = 0; i < nn; ++i) draw(numbers[i]);
}

}  // namespace plk
