// The public side of the PDF writer after and during a plot: the document kept in memory
// (pdfbuf) and bookmarks (pdfmrk).
#include "core/messages.hpp"
#include "devices/pdf.hpp"
#include "generated/bodies.hpp"

namespace plk {

namespace {
constexpr int kPdf = 511;
}

int pdfbuf(G_PLAKOR* g, void* cbuf, int nmax) {
  if (g->ndev != kPdf) {
    qqerror(g, 127, "Output format is not PDF");
    return 0;
  }
  if ((g->ipdfmd & 2) == 0) {
    qqerror(g, 128, "Buffer output is not enabled for PDF");
    return 0;
  }
  int result = 0;
  qqpdf6(g, cbuf, nmax, &result);
  switch (result) {
    case -1:
      warnin(g, 53);  // the document outgrew the memory while it was written
      return 0;
    case -2:
      qqerror(g, 129, "Internal PDF buffer is empty");
      return 0;
    case -3:
      qqerror(g, 130, "Buffer too small for PDF file");
      return 0;
    default:
      return result < 0 ? 0 : result;
  }
}

void pdfmrk(G_PLAKOR* g, const char* cstr, const char* copt) {
  if (g->ndev != kPdf) return;
  const int level = jqqind(g, "CHAP+SECT+SUBS+PARA+SUBP", 5, copt ? copt : "");
  if (level == 0) return;
  int status = 0;
  qqpdf9(g, cstr ? cstr : "", level - 1, &status);
  if (status == 1)
    warni1(g, 2, level - 1);
  else if (status == 2)
    qqerror(g, 131, "Bad structure for bookmarks");
  else if (status == 3 || status == 4)
    warnin(g, 53);
}

}  // namespace plk
