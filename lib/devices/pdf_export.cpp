// The PDF device in the plot: the document started by the plot start (page size, rotation,
// file name rule, background), the document kept in memory (pdfbuf) and bookmarks (pdfmrk).
#include <cstdlib>

#include "core/messages.hpp"
#include "devices/pdf.hpp"
#include "devices/plot_files.hpp"
#include "devices/postscript.hpp"
#include "generated/bodies.hpp"

namespace plk {

namespace {
constexpr int kPdf = 511;
}

void pdf_start_plot(G_PLAKOR* g) {
  // A landscape page is a portrait MediaBox shown turned by 90 degrees, as on PostScript paper.
  const bool turn = psc_landscape(g);
  const double s = g->xscf;
  const double w = (turn ? g->nyres : g->nxres) * s;
  const double h = (turn ? g->nxres : g->nyres) * s;
  auto side = [](double v) { return !(v + 1 >= 1) ? 1 : v + 1 > 1e7 ? 10000000 : static_cast<int>(v + 1); };
  int status = 0, refused = 0;
  // The name and the file under the mutex; the file is created exclusively like every other plot
  // file, so that no other thread or process writes into it. Memory output makes no file.
  qqmutex(0);
  if (g->ipdfmd & 2) {
    refused = gfilnn(g, g->cfil);
    if (refused == 0) qqpdf1(g, g->cfil, side(w), side(h), g->ipdfmd, turn ? 1 : 0, &status);
  } else {
    std::FILE* f = nullptr;
    refused = create_new_file(g, g->cfil, "wb", &f);
    if (refused == 36) {
      refused = 0;
      status = -1;
    } else if (refused == 0) {
      pdf_start_stream(g, f, side(w), side(h), g->ipdfmd, turn ? 1 : 0, &status);
      if (status != 0) discard_new_file(f, g->cfil);
    }
  }
  qqmutex(1);
  if (refused != 0 || status != 0) {
    if (refused != 0)
      warnin(g, 101);  // the text gfilnn stored
    else
      warnin(g, status == -1 ? 36 : 53);
    std::free(g->cbuff);
    g->cbuff = nullptr;
    g->nlev = 0;
    return;
  }
  if (g->inoers != 2) {
    qqpdf3(g, 0, 0, 0, 1);
    qqpdf4(g, 0, 0, static_cast<real>(w), static_cast<real>(h));
  }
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
