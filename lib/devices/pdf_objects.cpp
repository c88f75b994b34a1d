// The objects of the PDF file layout: the object table, content streams (deflated from the stream
// buffer, or written as they come with an indirect length), font objects, page objects, image
// objects, and the end of the file with page tree, catalog, information, cross-reference table
// and trailer.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/clock.hpp"
#include "core/number_out.hpp"
#include "core/zlib_stream.hpp"
#include "devices/pdf_state.hpp"

namespace plk {

namespace {

// The position in this table is the font's identity everywhere: lfont[i], the object kind PDF_FONT
// + i and the resource name "/F" with i + 1. Reordering it changes which font a page's text gets.
const char* const kFontNames[kPdfFonts] = {
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Helvetica-Narrow", "Helvetica-Narrow-Bold", "Helvetica-Narrow-Oblique", "Helvetica-Narrow-BoldOblique",
    "NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic", "NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic",
    "ZapfChancery-MediumItalic", "ZapfDingbats",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
    "AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique", "AvantGarde-DemiOblique",
    "Bookman-Light", "Bookman-LightItalic", "Bookman-Demi", "Bookman-DemiItalic",
    "Palatino-Roman", "Palatino-Italic", "Palatino-Bold", "Palatino-BoldItalic",
    "Symbol",
};
// Positions in kFontNames of the two fonts that keep their built-in encoding.
constexpr int kZapfDingbats = 17, kSymbol = 34;

// Makes room in the object table for object n (growing in steps of 100, sizes in 64 bits).
bool reserve(PdfState* p, int n) {
  if (n < 0) return false;
  if (n < p->mxobj && p->iobjof && p->iobjkd) return true;
  // Rounds up to a whole step with at least one entry to spare: n = 250 gives 250/100 + 1 = 3
  // steps, 300 entries.
  const std::int64_t cap = (static_cast<std::int64_t>(n) / kPdfTableStep + 1) * kPdfTableStep;
  if (cap > 100000000) return false;  // far beyond any plot; keeps the sizes below in range
  void* off = std::realloc(p->iobjof, static_cast<std::size_t>(cap) * sizeof(std::int64_t));
  if (!off) return false;
  // Stored at once, because realloc may have freed the old block. If the second realloc fails,
  // mxobj still holds the old size, which both arrays cover.
  p->iobjof = static_cast<std::int64_t*>(off);
  void* kind = std::realloc(p->iobjkd, static_cast<std::size_t>(cap));
  if (!kind) return false;
  p->iobjkd = static_cast<unsigned char*>(kind);
  // New entries are cleared so that a number never written reads as PDF_OTHER with offset 0
  // instead of leftover memory.
  for (std::int64_t i = p->mxobj; i < cap; ++i) {
    p->iobjof[i] = 0;
    p->iobjkd[i] = PDF_OTHER;
  }
  p->mxobj = static_cast<int>(cap);
  return true;
}

// Kinds are stored as unsigned char, so the -1 for a number outside the table equals none of them.
int kind_of(const PdfState* p, int n) { return n >= 0 && n < p->mxobj && p->iobjkd ? p->iobjkd[n] : -1; }

void end_object(PdfState* p) { pdf_put(p, "endobj\n"); }

// ---- content streams ---------------------------------------------------------------------------

void begin_content(PdfState* p) {
  // Nothing happens while a stream of either kind is open; an open image has to be ended first.
  if (p->lstrm) return;
  qqpdfobj(p, p->nobj, PDF_CONTENT);
  p->lbuf = 0;
  if (p->lcomp) {
    // Both buffers are allocated once and serve all later content streams until
    // pdf_release_document. Without either of them the stream is written directly and
    // uncompressed.
    if (!p->pctnt) p->pctnt = static_cast<unsigned char*>(std::malloc(kPdfContentBuffer));
    if (p->pctnt && !p->pzip) {
      p->mxzip = zlib_stream_bound(kPdfContentBuffer);
      p->pzip = static_cast<unsigned char*>(std::malloc(p->mxzip));
    }
    p->lbuf = p->pctnt && p->pzip;
  }
  if (p->lbuf) {
    p->pstrm = p->pctnt;
    p->mxstrm = kPdfContentBuffer;
  } else {
    // The length is not known before the end: an indirect object written after the stream.
    p->lenobj = p->nobj;
    // The number is reserved by hand, since the object itself is written only by end_content. In a
    // new document the stream is object 3, its length object 4, and the next free number 5.
    if (!reserve(p, p->lenobj)) p->lnomem = 1;
    ++p->nobj;
    PdfText().text("<< /Length").integer(p->lenobj).text(" 0 R >>\n").text("stream\n").put(p);
  }
  // Taken after the "stream" line, so that the difference computed at the end covers the data
  // alone.
  p->istrm0 = p->nbytes;
  p->nstrm = 0;
  p->limage = 0;
  p->lstrm = 1;
}

// Closes a content stream; an open image is left to end_image. A buffered stream gets its
// dictionary only now, when the deflated size is known, while a direct one has its length written
// as a separate object.
void end_content(PdfState* p) {
  if (!p->lstrm || p->limage) return;
  p->lstrm = 0;  // what follows goes straight to the destination
  if (p->lbuf) {
    p->lbuf = 0;
    std::size_t zlen = 0;
    // A stream that filled its buffer is part of a very large page: it is deflated fast.
    const ZlibLevel level = p->lfull ? ZlibLevel::kFast : ZlibLevel::kDefault;
    p->lfull = 0;
    // If deflating fails, the same bytes go out unfiltered with their own length, so the page
    // keeps its content.
    if (zlib_stream_deflate(p->pstrm, p->nstrm, p->pzip, p->mxzip, &zlen, level) == 0) {
      PdfText().text("<< /Length").integer(static_cast<std::int64_t>(zlen)).text("\n")
          .text("/Filter /FlateDecode\n").text(">>\n").text("stream\n").put(p);
      qqpdfbuf(p, p->pzip, static_cast<std::int64_t>(zlen));
      pdf_put(p, "\nendstream\n");
    } else {
      PdfText().text("<< /Length").integer(static_cast<std::int64_t>(p->nstrm)).text(" >>\n").text("stream\n").put(p);
      qqpdfbuf(p, p->pstrm, static_cast<std::int64_t>(p->nstrm));
      pdf_put(p, "endstream\n");
    }
    end_object(p);
    p->nstrm = 0;
    return;
  }
  // Must be computed before "endstream" is written: a start at 1000 and a count of 1500 give a
  // length of 500.
  const std::int64_t length = p->nbytes - p->istrm0;
  pdf_put(p, "endstream\n");
  end_object(p);
  // Fills the number that begin_content reserved and already named in the dictionary. It has to
  // wait until the stream's object is closed, as objects cannot be nested.
  qqpdfobj(p, p->lenobj, PDF_OTHER);
  PdfText().tight(length).text("\n").put(p);
  end_object(p);
}

// ---- image objects -----------------------------------------------------------------------------

void begin_image(PdfState* p) {
  if (p->lstrm) return;
  // Three bytes per pixel, multiplied in 64 bits: 100 by 50 pixels make 15000 bytes.
  const std::int64_t size = static_cast<std::int64_t>(p->nimgw) * p->nimgh * 3;
  // This count is the number in the "/Image" name that place_image writes and write_page lists.
  ++p->nimg;
  qqpdfobj(p, p->nobj, PDF_IMAGE);
  pdf_put(p, "<< /Type /XObject /Subtype /Image\n");
  pdf_put(p, "   /ColorSpace /DeviceRGB\n");
  // A lowest and a highest value for each of red, green and blue: pixels that are exactly white
  // are not painted.
  if (p->imask) pdf_put(p, "   /Mask [255 255 255 255 255 255]\n");
  PdfText().text("   /Width").integer(p->nimgw).text(" /Height").integer(p->nimgh).text(" /BitsPerComponent 8\n").put(p);
  p->lbuf = 0;
  p->pstrm = nullptr;
  if (p->lcomp && size > 0 && size <= kPdfMaxImageBytes) {
    // Zeroed memory makes pixels that never arrive black, matching the filling of an unbuffered
    // image in end_image.
    p->pstrm = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(size), 1));
    p->lbuf = p->pstrm != nullptr;
  }
  // Without a buffer the raw length is promised here and the dictionary closed. With one, the
  // dictionary stays open until end_image knows the deflated size.
  if (!p->lbuf) PdfText().text("   /Length").integer(size).text("\n").text(">>\n").text("stream\n").put(p);
  p->nimgsz = size;
  p->nimgb = 0;
  p->istrm0 = p->nbytes;
  p->mxstrm = static_cast<std::size_t>(size);
  p->limage = 1;
  p->lstrm = 1;
}

void end_image(PdfState* p) {
  if (!p->lstrm || !p->limage) return;
  // The flags are cleared before anything is written, because the rest of the dictionary and the
  // data go to the destination and not into the pixel buffer.
  p->lstrm = 0;
  p->limage = 0;
  const std::int64_t size = p->nimgsz;
  if (p->lbuf) {
    p->lbuf = 0;
    const std::size_t n = static_cast<std::size_t>(size);
    const std::size_t room = zlib_stream_bound(n);
    auto* zip = static_cast<unsigned char*>(std::malloc(room));
    std::size_t zlen = 0;
    if (zip && zlib_stream_deflate(p->pstrm, n, zip, room, &zlen) == 0) {
      PdfText().text("   /Length").integer(static_cast<std::int64_t>(zlen)).text("\n")
          .text("   /Filter /FlateDecode\n").text(">>\n").text("stream\n").put(p);
      qqpdfbuf(p, zip, static_cast<std::int64_t>(zlen));
    } else {
      PdfText().text("   /Length").integer(size).text(" >>\n").text("stream\n").put(p);
      qqpdfbuf(p, p->pstrm, size);
    }
    std::free(zip);
    // This buffer belongs to the one image, unlike the content buffer, which is kept for reuse.
    // The pointer is cleared so that pdf_release_document does not free it again.
    std::free(p->pstrm);
    p->pstrm = nullptr;
  } else if (p->nimgb < size) {
    // Missing pixel data are written as black so that /Length stays true.
    static const unsigned char zeros[4096] = {};
    // With 10000 bytes promised and 1000 received, the 9000 missing go out as 4096, 4096 and 808.
    for (std::int64_t left = size - p->nimgb; left > 0;) {
      const std::int64_t take = left < 4096 ? left : 4096;
      qqpdfbuf(p, zeros, take);
      left -= take;
    }
  }
  pdf_put(p, "\nendstream\n");
  end_object(p);
}

// ---- fonts and pages ---------------------------------------------------------------------------

void write_fonts(PdfState* p) {
  for (int i = 0; i < kPdfFonts; ++i) {
    // A value of 1 marks a font wanted but not yet written; 2, set below, marks it written. Each
    // font therefore gets one object per document, which later pages refer to.
    if (p->lfont[i] != 1) continue;
    qqpdfobj(p, p->nobj, PDF_FONT + i);
    pdf_put(p, "<< /Type /Font\n");
    pdf_put(p, "/Subtype /Type1\n");
    PdfText().text("/BaseFont /").text(kFontNames[i]).text("\n").put(p);
    // WinAnsi describes Latin text; these two fonts have symbols at their codes and would lose
    // them under it.
    if (i != kZapfDingbats && i != kSymbol) pdf_put(p, "/Encoding /WinAnsiEncoding\n");
    pdf_put(p, ">>\n");
    end_object(p);
    p->lfont[i] = 2;
  }
}

// Builds the page object by scanning the object table, where the page owns the numbers from ipgobj
// on. Its streams, images and fonts must already be written, which is why end_page calls this
// last.
void write_page(PdfState* p) {
  const int first = p->ipgobj > 0 ? p->ipgobj : 1;
  bool image = false, xobject = false;
  int streams = 0, last_stream = 0;
  for (int n = first; n < p->nobj; ++n) {
    const int k = kind_of(p, n);
    if (k == PDF_IMAGE) image = true;
    if (k == PDF_IMAGE || k == PDF_FORM) xobject = true;
    if (k == PDF_CONTENT) {
      ++streams;
      last_stream = n;
    }
  }
  qqpdfobj(p, p->nobj, PDF_PAGE);
  pdf_put(p, "<<\n");
  pdf_put(p, "/Type /Page\n");
  PdfText().text("/MediaBox [0 0").integer(p->nmedw).integer(p->nmedh).text("]\n").put(p);
  // Object 2 is the page tree, which write_end writes later under that fixed number.
  pdf_put(p, "/Parent 2 0 R\n");
  if (p->lrot) pdf_put(p, "/Rotate 90\n");
  if (p->ltext) {
    pdf_put(p, image ? "/Resources << /ProcSet [/PDF /Text /ImageC]\n" : "/Resources << /ProcSet [/PDF /Text]\n");
    pdf_put(p, "/Font <<\n");
    // The scan begins at object 1, not at this page's first, because a font may have been written
    // with an earlier page.
    for (int n = 1; n < p->nobj; ++n) {
      const int k = kind_of(p, n);
      if (k >= PDF_FONT && k < PDF_FONT + kPdfFonts)
        PdfText().text("/F").tight(k - PDF_FONT + 1).integer(n).text(" 0 R\n").put(p);
    }
    pdf_put(p, ">>\n");
  } else {
    pdf_put(p, image ? "/Resources << /ProcSet [/PDF /ImageC]\n" : "/Resources << /ProcSet [/PDF]\n");
  }
  if (xobject) {
    pdf_put(p, "/XObject <<\n");
    int images = 0, forms = 0;
    // Images and forms are counted through the whole document but listed only for this page. With
    // two images on page one and one on page two, the second page lists just "/Image3".
    for (int n = 1; n < p->nobj; ++n) {
      const int k = kind_of(p, n);
      if (k == PDF_IMAGE) {
        ++images;
        if (n >= first) PdfText().text("/Image").tight(images).integer(n).text(" 0 R\n").put(p);
      } else if (k == PDF_FORM) {
        ++forms;
        if (n >= first) PdfText().text("/Form").tight(forms).integer(n).text(" 0 R\n").put(p);
      }
    }
    pdf_put(p, ">>\n");
  }
  // Closes the /Resources dictionary opened above; the page dictionary itself ends after
  // /Contents.
  pdf_put(p, ">>\n");
  if (streams == 1) {
    PdfText().text("/Contents").integer(last_stream).text(" 0 R\n").put(p);
  } else {
    // Each image or form interrupts the content, so a page can have several streams. They are
    // listed in object order, which is the order they were drawn in.
    pdf_put(p, "/Contents [\n");
    for (int n = first; n < p->nobj; ++n)
      if (kind_of(p, n) == PDF_CONTENT) PdfText().tight(n).text(" 0 R\n").put(p);
    pdf_put(p, "]\n");
  }
  pdf_put(p, ">>\n");
  end_object(p);
}

// "D:" and the local time as YYYYMMDDHHMMSS.
void creation_date(char out[24]) {
  std::tm t;
  clock_now(&t);
  // Held to four digits, so that the text has 2 + 4 + 5 * 2 = 16 characters and fits with its
  // terminator.
  const int year = t.tm_year + 1900 < 0 ? 0 : t.tm_year + 1900 > 9999 ? 9999 : t.tm_year + 1900;
  const int parts[6] = {year, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  char* q = out;
  *q++ = 'D';
  *q++ = ':';
  for (int i = 0; i < 6; ++i) {
    const int width = i == 0 ? 4 : 2;
    q = numout::padded(q, parts[i] < 0 ? 0 : parts[i], width, '0');
  }
  *q = '\0';
}

// Must follow the last page's end, since it collects the pages from the object table. The
// cross-reference table comes after all objects because it needs their offsets.
void write_end(PdfState* p) {
  // Page tree.
  qqpdfobj(p, 2, PDF_OTHER);
  pdf_put(p, "<< /Type /Pages /Kids [\n");
  int pages = 0;
  for (int n = 3; n < p->nobj; ++n)
    if (kind_of(p, n) == PDF_PAGE) {
      PdfText().tight(n).text(" 0 R\n").put(p);
      ++pages;
    }
  PdfText().text("] /Count").integer(pages).text("\n").put(p);
  pdf_put(p, ">>\n");
  end_object(p);

  // Written before the catalog, which needs the number of the outline object; 0 leaves the entry
  // out.
  const int outlines = p->nmark >= 1 ? pdf_write_outlines(p) : 0;

  qqpdfobj(p, 1, PDF_OTHER);
  pdf_put(p, "<< /Type /Catalog /Pages 2 0 R\n");
  if (outlines > 0) {
    PdfText().text("   /Outlines").integer(outlines).text(" 0 R\n").put(p);
    pdf_put(p, "   /PageMode /UseOutlines\n");
  }
  pdf_put(p, ">>\n");
  end_object(p);

  // Kept because the trailer refers to it, while qqpdfobj moves nobj on.
  const int info = p->nobj;
  qqpdfobj(p, info, PDF_OTHER);
  char date[24];
  creation_date(date);
  PdfText().text("<< /CreationDate (").text(date).text(")\n").put(p);
  pdf_put(p, "/Producer (PLAKOR 10.5)\n");
  pdf_put(p, ">>\n");
  end_object(p);

  // Cross-reference table: one 20-byte line per object.
  const std::int64_t xref = p->nbytes;
  // One more than the highest object number, as the table also counts entry 0: objects 1 to 9 give
  // a size of 10.
  const int size = p->nobj;
  pdf_put(p, "xref\n");
  PdfText().text("0").integer(size).text("\n").put(p);
  pdf_put(p, "0000000000 65535 f \n");
  char block[20 * 64];
  int used = 0;
  for (int n = 1; n < size; ++n) {
    std::int64_t off = n < p->mxobj && p->iobjof ? p->iobjof[n] : 0;
    // An offset outside the range would break the fixed line width, so 0 is written in its place.
    if (off < 0 || off > kPdfMaxFile) off = 0;
    char* line = block + used;
    numout::padded(line, off, 10, '0');  // below kPdfMaxFile: ten digits at most
    // Ten digits and these ten characters make the 20 bytes that the format demands; readers find
    // an entry by multiplying its number.
    std::memcpy(line + 10, " 00000 n \n", 10);
    used += 20;
    // The block holds exactly 64 lines, so it fills without a partial line and is emptied before
    // the next one.
    if (used == static_cast<int>(sizeof block)) {
      qqpdfbuf(p, block, used);
      used = 0;
    }
  }
  qqpdfbuf(p, block, used);
  pdf_put(p, "trailer\n");
  PdfText().text("<< /Size").integer(size).text(" /Root 1 0 R /Info").integer(info).text(" 0 R\n").put(p);
  pdf_put(p, ">>\n");
  pdf_put(p, "startxref\n");
  PdfText().tight(xref).text("\n").put(p);
  pdf_put(p, "%%EOF\n");
}

}  // namespace

// With -1 the table is started afresh and with -2 it is freed. Any other n begins that object: its
// offset is the present byte count, so the call must come directly before the object's text, with
// no stream open.
int qqpdfobj(PdfState* p, int n, int kind) {
  if (!p) return 1;
  if (n == -1) {
    std::free(p->iobjof);
    std::free(p->iobjkd);
    p->iobjof = nullptr;
    p->iobjkd = nullptr;
    p->mxobj = 0;
    // Numbers 1 and 2 are set aside for the catalog and the page tree, which write_end writes
    // last.
    p->nobj = 3;
    if (!reserve(p, kPdfTableStep - 1)) {
      // The first array may have been allocated although the second failed, so both are freed.
      std::free(p->iobjof);
      std::free(p->iobjkd);
      p->iobjof = nullptr;
      p->iobjkd = nullptr;
      p->mxobj = 0;
      return 1;
    }
    return 0;
  }
  if (n == -2) {
    std::free(p->iobjof);
    std::free(p->iobjkd);
    p->iobjof = nullptr;
    p->iobjkd = nullptr;
    p->mxobj = 0;
    return 0;
  }
  int status = 0;
  if (reserve(p, n)) {
    p->iobjof[n] = p->nbytes;
    p->iobjkd[n] = static_cast<unsigned char>(kind);
  } else {
    // The object is still written and numbered, only without an entry in the table; end_document
    // warns when this flag is set.
    p->lnomem = 1;
    status = 1;
  }
  if (kind == PDF_CONTENT) {
    ++p->ncont;
    p->icont = n;
  }
  PdfText().tight(n).text(" 0 obj\n").put(p);
  // Only a number at or above nobj moves it on. Reserved numbers, such as 1, 2 or a stream's
  // length object, are filled in later without disturbing the count.
  if (n >= p->nobj) p->nobj = n + 1;
  return status;
}

// Type selects the part: 1 content stream, 2 fonts, 3 page object, 4 end of file, 5 image. Step
// matters for 1 and 5 only, where 1 begins and 2 ends. A page closes with an open image, then
// content, fonts and page object; other values do nothing.
void qqpdfadd(PdfState* p, int type, int step) {
  if (!p) return;
  switch (type) {
    case 1:
      if (step == 1)
        begin_content(p);
      else if (step == 2)
        end_content(p);
      break;
    case 2:
      write_fonts(p);
      break;
    case 3:
      write_page(p);
      break;
    case 4:
      write_end(p);
      break;
    case 5:
      if (step == 1)
        begin_image(p);
      else if (step == 2)
        end_image(p);
      break;
    default:
      break;
  }
}

}  // namespace plk
