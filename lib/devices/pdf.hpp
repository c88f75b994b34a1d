// The PDF writer (device PDF): a PDF 1.3 document with its own object table, deflated content
// streams and images, standard-font text, forms, a clip rectangle, several pages and bookmarks,
// written to a file or into a memory buffer that pdfbuf hands out after the plot. Coordinates
// arrive in points, origin lower left, already scaled and turned by the caller.
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// Starts a document: mode bit 0 compression, bit 1 memory output; rotate turns the pages by 90
// degrees. status 0, -1 the file cannot be created, -2 no memory.
void qqpdf1(G_PLAKOR* g, const char* file, int width, int height, int mode, int rotate, int* status);
// qqpdf1 into a file the caller has created (never memory output): the document takes the stream
// when status is 0 and closes it at its end; otherwise the stream stays the caller's.
void pdf_start_stream(G_PLAKOR* g, std::FILE* stream, int width, int height, int mode, int rotate, int* status);

// The operation codes of qqpdf2; the values are those of the device dispatch, which passes the
// pen codes 2 and 3 on unchanged. A pen move (3) to the point where the stroked path stands lets
// the path go on; a polygon starts with kPdfPolygonMove, so that it never takes in a line.
enum PdfOp {
  kPdfEnd = 1,          // end of document
  kPdfLineTo = 2,
  kPdfMoveTo = 3,
  kPdfNewPage = 4,
  kPdfFill = 5,         // close and fill the path (even-odd)
  kPdfLineWidth = 6,    // x: the width
  kPdfLineJoin = 7,     // x: the join
  kPdfLineCap = 8,      // x: the cap
  kPdfMiterLimit = 9,   // x: the limit
  kPdfImageBegin = 10,  // an image of x by y pixels
  kPdfImageEnd = 11,
  kPdfTranslate = 12,
  kPdfRotate = 13,
  kPdfImagePlace = 14,  // scale by x, y and draw the last image
  kPdfImageMask = 15,   // x non-zero: a white mask for the next image
  kPdfClipFirst = 16,   // one corner of the clip rectangle
  kPdfClipSecond = 17,  // the other corner
  kPdfClip = 18,        // clip on (x = 0) or off
  kPdfPolygonMove = 19, // the first point of a polygon: a move that always starts a new path, which
                        // is filled (kPdfFill) with its outline stroked too
};
void qqpdf2(G_PLAKOR* g, real x, real y, int code);

// Colour 0..255; fill 1 sets the fill colour, any other value the stroke colour.
void qqpdf3(G_PLAKOR* g, int red, int green, int blue, int fill);

// A filled rectangle in the fill colour, its outline stroked too unless it stands alone (the
// page's background).
void qqpdf4(G_PLAKOR* g, real x, real y, real w, real h, bool alone = false);

// Sets the fill colour back to the stroke colour (the current colour) when they differ: a box
// filled in a colour of its own leaves polygons and text in the current colour.
void pdf_fill_as_stroke(G_PLAKOR* g);

// One character of standard font `font` (0..34) at `size` tenths of a point; the text matrix
// record holds the four matrix coefficients, x, y and the horizontal scaling.
void qqpdf5(G_PLAKOR* g, int code, const real matrix[7], int angle, int font, int size);

// Copies the finished in-memory document into buf (size bytes; 0 asks for the size only).
// result: the byte count, -1 the memory buffer overflowed, -2 no document in memory, -3 the
// buffer is too small (the document is kept).
void qqpdf6(G_PLAKOR* g, void* buf, int size, int* result);

// Appends raw bytes (pixel data) to the open image object.
void qqpdf7(G_PLAKOR* g, const void* bytes, int n);

// Embeds n bytes of content as a form with the box (x, y, w, h) and draws it fitted into the
// available w x h at the placement; status is always 0.
void qqpdf8(G_PLAKOR* g, const void* bytes, int n, real x, real y, real w, real h, real px, real py,
            real aw, real ah, int compress, int rotate, int* status);

// Adds a bookmark (level 0..4) on the current page. status 0; 1 level out of range; 2 a higher
// level has no bookmark yet; 3 or 4 no memory (or no document).
void qqpdf9(G_PLAKOR* g, const char* title, int level, int* status);

// The plot start on the PDF device: the page from the page size and xscf (a landscape page
// turned), the file name rule under the library mutex, the document and its background. A
// failure warns (101, 36 or 53) and leaves the plot level at 0.
void pdf_start_plot(G_PLAKOR* g);

// A point or an operation in plot units: (x, y) turned into points as the PostScript page is
// turned (device_coords.hpp), then qqpdf2 with the code.
void pdfpnt(G_PLAKOR* g, real x, real y, int code);
// Lines to the n points in plot units, as n calls of pdfpnt with code 2 do; what is the same for
// the whole run (the open document, its content stream, the page's turn) is looked at once.
void pdfpnt_run(G_PLAKOR* g, const real* x, const real* y, int n);

// Line attributes in device units of 1/508 inch (the PostScript units): the width, the cap or
// join (0-2), and the miter limit `limit` times the base width `base`.
void pdf_line_width(G_PLAKOR* g, double width);
void pdf_line_end(G_PLAKOR* g, int value, bool cap);
void pdf_miter_limit(G_PLAKOR* g, double base, real limit);

// The clip rectangle (plot units, left, upper, right, lower); mode 1 ends the clip.
void pdf_clip(G_PLAKOR* g, int x1, int y1, int x2, int y2, int mode);

// The colour text "r g b" of a component triple as qqpdf3 writes it, with " rg\n" or " RG\n";
// returns its length (at most 24).
int pdf_colour_text(int red, int green, int blue, bool fill, char out[32]);

}  // namespace plk
