// The PDF device in the plot: the document started by the plot start (page size, rotation,
// file name rule, background), points and line attributes in plot units, the document kept in
// memory (pdfbuf) and bookmarks (pdfmrk).
#include <cstdlib>

#include "core/messages.hpp"
#include "devices/device_coords.hpp"
#include "devices/device_table.hpp"
#include "devices/pdf.hpp"
#include "devices/postscript.hpp"
#include "generated/bodies/pdf.hpp"
#include "plot/plot_files.hpp"

namespace plk {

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
    qqpdf4(g, 0, 0, static_cast<real>(w), static_cast<real>(h), true);
  }
}

void pdfpnt(G_PLAKOR* g, real x, real y, int code) {
  real dx, dy;
  page_device(g, x, y, &dx, &dy);
  qqpdf2(g, dx, dy, code);
}

// The values below are divided by xscf: pdfpnt multiplies them by it again.
void pdf_line_width(G_PLAKOR* g, double width) {
  if (!(g->xscf > 0)) return;
  const double v = width * g->xsclfc * 0.5 * 72 / (g->xscf * 254);  // 1/508 inch in points
  pdfpnt(g, static_cast<real>(v), static_cast<real>(v), kPdfLineWidth);
}

void pdf_line_end(G_PLAKOR* g, int value, bool cap) {
  if (!(g->xscf > 0)) return;
  const real v = static_cast<real>(value / g->xscf);
  pdfpnt(g, v, v, cap ? kPdfLineCap : kPdfLineJoin);
}

void pdf_miter_limit(G_PLAKOR* g, double base, real limit) {
  if (!(g->xscf > 0)) return;
  const double v = base * limit * 0.5 * 72 / (g->xscf * 254);
  pdfpnt(g, static_cast<real>(v), static_cast<real>(v), kPdfMiterLimit);
}

void pdf_clip(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode) {
  const double s = g->xscf;
  if (mode == 1) {  // 1 / xscf arrives as 1, which ends the clip
    if (s > 0) pdfpnt(g, static_cast<real>(1 / s), static_cast<real>(1 / s), kPdfClip);
    return;
  }
  pdfpnt(g, static_cast<real>(x1), static_cast<real>(y1), kPdfClipFirst);
  pdfpnt(g, static_cast<real>(x2), static_cast<real>(y2), kPdfClipSecond);
  pdfpnt(g, 0, 0, kPdfClip);
}

int pdfbuf(G_PLAKOR* g, void* cbuf, int nmax) {
  if (device_row(g->ndev).family != DeviceFamily::kPdfFile) {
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
  if (device_row(g->ndev).family != DeviceFamily::kPdfFile) return;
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
