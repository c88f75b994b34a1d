// Characters of the standard PDF fonts: one text object (BT ... ET) stays open while font and size
// stay the same, each character gets its own text matrix, and every character that is not plain
// printable ASCII is written as an octal escape of its WinAnsi code.
#include "devices/national_chars.hpp"
#include "devices/pdf.hpp"
#include "devices/pdf_state.hpp"

namespace plk {

void qqpdf5(G_PLAKOR* g, int code, const real matrix[7], int angle, int font, int size) {
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (!p || !p->lopen || !matrix) return;
  pdf_ensure_content(p);
  pdf_end_path(p);
  if (font < 0 || font >= kPdfFonts) font = 0;
  if (p->lbt && (font != p->ifnt || size != p->ifsiz)) pdf_end_text(p);
  if (p->lfont[font] == 0) p->lfont[font] = 1;
  p->ltext = 1;
  PdfText t;
  if (!p->lbt) {
    t.text("BT\n").text("/F").tight(font + 1).number(size / 10.0, 1).text(" Tf\n");
    const double scale = static_cast<double>(matrix[6]) * 100;
    const std::int64_t tz = scale > 1e6 ? 1000000 : scale < -1e6 ? -1000000 : static_cast<std::int64_t>(scale);
    t.tight(tz).text(" Tz\n");
    p->lbt = 1;
    p->ifnt = font;
    p->ifsiz = size;
  }
  if (angle == 0)
    t.text("1 0 0 1");
  else if (angle == 90)
    t.text("0 1 -1 0");
  else
    t.number(matrix[0], 2).number(matrix[1], 2).number(matrix[2], 2).number(matrix[3], 2);
  t.number(matrix[4], 2).number(matrix[5], 2).text(" Tm\n");

  int c = code;
  if (c >= kNationalFirst) c = national_latin1(c);
  if (c < 0) c = 32;
  t.text("(");
  if (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\') {
    t.byte(static_cast<char>(c));
  } else {
    t.byte('\\');
    if (c >= 64) t.byte(static_cast<char>('0' + ((c >> 6) & 3)));
    if (c >= 8) t.byte(static_cast<char>('0' + ((c >> 3) & 7)));
    t.byte(static_cast<char>('0' + (c & 7)));
  }
  t.text(") Tj\n").put(p);
}

}  // namespace plk
