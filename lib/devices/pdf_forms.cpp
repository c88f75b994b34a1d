// Pixel data of image objects and embedded forms: a form is a content stream of its own
// (optionally deflated) that the page draws fitted into an available rectangle.
#include <cstdlib>

#include "core/zlib_stream.hpp"
#include "devices/pdf.hpp"
#include "devices/pdf_state.hpp"

namespace plk {

// Bytes are taken only while an image object is open; at other times the call does nothing, so
// pixels of an image that qqpdf2 refused for its size do not land among the page's drawing
// operators.
void qqpdf7(G_PLAKOR* g, const void* bytes, int n) {
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (!p || !p->lopen || !p->lstrm || !p->limage || !bytes || n <= 0) return;
  qqpdfbuf(p, bytes, n);
}

// The form has to be an object of its own, so the page's content stream is ended, the form object
// written, and a new content stream begun that draws it. A null pointer or a negative n gives an
// empty form.
void qqpdf8(G_PLAKOR* g, const void* bytes, int n, real x, real y, real w, real h, real px, real py,
            real aw, real ah, int compress, int rotate, int* status) {
  if (status) *status = 0;
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (!p || !p->lopen) return;
  if (!bytes || n < 0) n = 0;
  // Both write their closing operators into the open stream, so they must run before that stream
  // is ended.
  pdf_end_text(p);
  pdf_end_path(p);
  if (p->lstrm && p->limage) qqpdfadd(p, 5, 2);
  qqpdfadd(p, 1, 2);

  // The count becomes the resource name: write_page numbers the forms in object order and arrives
  // at the same "/Form" number.
  ++p->nform;
  qqpdfobj(p, p->nobj, PDF_FORM);
  auto cut = [](double v) {
    const double t = v + 0.5;
    // The limits come before the conversion, since casting NaN or a value beyond the integer's
    // range is undefined.
    return !(t == t) ? 0LL : t > 1e12 ? 1000000000000LL : t < -1e12 ? -1000000000000LL : static_cast<long long>(t);
  };
  pdf_put(p, "<< /Type /XObject /Subtype /Form\n");
  pdf_put(p, "   /FormType 1\n");
  PdfText()
      .text("   /BBox [")
      .tight(cut(x))
      .integer(cut(y))
      .integer(cut(static_cast<double>(x) + w))
      .integer(cut(static_cast<double>(y) + h))
      .text("]\n")
      .put(p);
  pdf_put(p, "   /Matrix [1 0 0 1 0 0]\n");
  pdf_put(p, "   /Resources << /ProcSet [/PDF] >>\n");
  const auto* src = static_cast<const unsigned char*>(bytes);
  const auto count = static_cast<std::size_t>(n);
  bool raw = true;
  if (compress) {
    const std::size_t room = zlib_stream_bound(count);
    auto* zip = static_cast<unsigned char*>(std::malloc(room));
    std::size_t zlen = 0;
    // The dictionary is still open here, so a failed allocation or deflation can go on with the
    // plain length and the raw bytes.
    if (zip && zlib_stream_deflate(src, count, zip, room, &zlen) == 0) {
      PdfText().text("   /Length").integer(static_cast<std::int64_t>(zlen)).text("\n").put(p);
      pdf_put(p, "   /Filter /FlateDecode\n");
      pdf_put(p, ">>\n");
      pdf_put(p, "stream\n");
      qqpdfbuf(p, zip, static_cast<std::int64_t>(zlen));
      raw = false;
    } else {
      PdfText().text("   /Length").integer(n).text(" >>\n").put(p);
      pdf_put(p, "stream\n");
    }
    std::free(zip);
  } else {
    PdfText().text("   /Length").integer(n).text("\n").put(p);
    pdf_put(p, ">>\n");
    pdf_put(p, "stream\n");
  }
  if (raw) qqpdfbuf(p, src, n);
  pdf_put(p, "\nendstream\n");
  pdf_put(p, "endobj\n");

  // The placement: the box moved to the placement point and fitted into the available size.
  qqpdfadd(p, 1, 1);
  const double bw = rotate ? h : w, bh = rotate ? w : h;
  // A box without width or height keeps scale 1, which avoids a division by zero. Otherwise the
  // smaller ratio wins: a 200 by 100 box, turned, in a 100 by 100 area gives 100/100 and 100/200,
  // so 0.5.
  double f = 1;
  if (bw > 0 && bh > 0) {
    const double fx = aw / bw, fy = ah / bh;
    f = fx < fy ? fx : fy;
  }
  const double tx = static_cast<double>(px) - x;
  // The turn takes (x, y) to (y, -x), which puts a box that starts at the origin below the
  // placement point; adding ah lifts it up again.
  const double ty = static_cast<double>(py) - y + (rotate ? static_cast<double>(ah) : 0);
  PdfText t;
  t.text("q\n").text("1 0 0 1").number(tx, 2).number(ty, 2).text(" cm\n");
  t.text(rotate ? "0 -1 1 0 0 0 cm\n" : "1 0 0 1 0 0 cm\n");
  t.number(f, 4).text(" 0 0").number(f, 4).text(" 0 0 cm\n");  // a scale, not a coordinate
  t.text("/Form").tight(p->nform).text(" Do\n").text("Q\n").put(p);
}

}  // namespace plk
