// The PDF writer state and the three base operations on it: the object table (qqpdfobj), the byte
// output to the open stream, the memory buffer or the file (qqpdfbuf), and the objects of the
// file layout (qqpdfadd). The PDF device keeps one state per record (ppdfst); the one-page raster
// PDF of the image writers makes one of its own and drives it through the same operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace plk {

inline constexpr int kPdfFonts = 35;                        // the standard fonts
inline constexpr std::size_t kPdfContentBuffer = 300000;    // a content stream before deflate
inline constexpr std::size_t kPdfMemoryStep = 512000;       // growth of the memory output
inline constexpr std::size_t kPdfFileBlock = 1 << 16;       // bytes gathered for one file write
inline constexpr int kPdfTableStep = 100;                   // growth of the object table
inline constexpr std::int64_t kPdfMaxImageBytes = 0x7fffffff;  // W x H x 3 of one image
inline constexpr std::int64_t kPdfMaxFile = 9999999999;     // offsets have ten digits in the xref

// Object kinds of the object table; a font object is PDF_FONT + its font index.
enum PdfKind : unsigned char {
  PDF_OTHER = 0,
  PDF_CONTENT = 1,
  PDF_PAGE = 2,
  PDF_IMAGE = 3,
  PDF_FORM = 4,
  PDF_OUTLINE = 5,
  PDF_FONT = 10,
};

struct PdfBookmark {
  int level;    // 0..4
  int page;     // page number, from 1
  char* title;  // owned copy
};

struct PdfState {
  std::FILE* pfile;        // output file (file mode)
  int ipgobj;              // first object of the current page
  int ncont;               // content streams of the current page
  int icont;               // last content stream begun
  std::int64_t nbytes;     // bytes written: the offset of the next byte
  int nobj;                // next free object number (3 after the start)
  int mxobj;               // capacity of the object table
  int nmedw, nmedh;        // MediaBox in points
  int ifnt, ifsiz;         // font index and size (tenths of a point) of the open text object
  std::size_t nstrm;       // bytes in the stream buffer
  std::size_t mxstrm;      // capacity of the stream buffer
  std::size_t mxmem;       // capacity of the memory output buffer
  int ifclr[3];            // last fill colour (-1: none yet)
  int isclr[3];            // last stroke colour
  int nimg, nform;         // images and forms written
  int nimgw, nimgh;        // pixel size of the image being written
  int npage;               // current page, from 1
  int nmark;               // bookmarks collected
  std::int64_t istrm0;     // nbytes where the data of the open stream began
  std::int64_t* iobjof;    // byte offset of each object
  int imask;               // 1: the next image gets the white colour key mask
  float xclp1, yclp1, xclp2, yclp2;  // clip rectangle
  float xlast, ylast;      // last point of the path
  std::int64_t kxlast, kylast;  // the last point of the path, in hundredths as it prints
  std::int64_t kxdone, kydone;  // the last point written to the stream, in hundredths
  unsigned char lpend;     // the last point is held back: the next may continue its straight line
  unsigned char* iobjkd;   // kind of each object (PdfKind)
  unsigned char lfont[kPdfFonts];  // 0 unused, 1 used but not written, 2 written
  unsigned char lpath;     // a stroked path is open
  unsigned char lstrm;     // a stream object is open
  unsigned char lfull;     // the content stream ends because its buffer is full (fast deflate)
  unsigned char ltext;     // text was written: the page resources list the fonts
  unsigned char lbuf;      // the open stream collects in the stream buffer (deflate at its end)
  unsigned char lcomp;     // compression requested
  unsigned char lbt;       // a text object (BT ... ET) is open
  unsigned char lover;     // the memory output could not grow: only the length is counted
  unsigned char lmem;      // output goes to the memory buffer
  unsigned char lrot;      // pages are turned by 90 degrees
  unsigned char lclip;     // a clip rectangle is in force (one extra graphics-state level)
  unsigned char* pstrm;    // the stream buffer of the open stream (content or image)
  unsigned char* pmem;     // the memory output buffer
  unsigned char ipath;     // 3 a move is pending, 2 the path is being drawn
  PdfBookmark* pmarks;     // the bookmarks

  // Kept besides the fields above.
  int mxmark;              // capacity of pmarks
  int lenobj;              // length object of the open unbuffered content stream
  std::size_t nmem;        // bytes held in the memory buffer
  std::int64_t nimgsz;     // W x H x 3 of the open image
  std::int64_t nimgb;      // image bytes received so far
  unsigned char* pctnt;    // the content-stream buffer (kPdfContentBuffer bytes, kept per document)
  unsigned char* pzip;     // deflate output for content streams
  std::size_t mxzip;
  unsigned char* pblk;     // file mode: bytes gathered for the file (kPdfFileBlock), or null
  std::size_t nblk;        // bytes held in pblk
  unsigned char lopen;     // a document is being written
  unsigned char limage;    // the open stream is an image object
  unsigned char limgok;    // the last image object was begun, so it may be drawn
  unsigned char lwerr;     // a write to the file failed (or the file outgrew its offsets)
  unsigned char lnomem;    // the object table could not grow
  // The graphics state a "Q" or a new page loses and the writer sets again.
  float xwidth, xmiter;
  int icap, ijoin;
  unsigned char lmiter;
  unsigned char lfill;     // the path being built is to be filled
  unsigned char lwfill;    // the line width in force is the fills' outline width, not xwidth
};

// Object table. n = -1 creates it (100 entries; nobj 3), -2 frees it; otherwise records the
// offset and kind of object n, counts a content stream, writes "n 0 obj" and moves nobj past n.
// Returns 1 when memory fails, else 0.
int qqpdfobj(PdfState* p, int n, int kind);

// Writes n bytes (n = -1: a terminated text) to the open buffered stream, the memory buffer or
// the file; returns the count.
std::int64_t qqpdfbuf(PdfState* p, const void* bytes, std::int64_t n);

// Objects of the file layout: type 1 begins (step 1) or ends (2) a content stream; 2 writes the
// fonts used and not yet written; 3 the page object; 4 page tree, outlines, catalog,
// information, cross-reference table and trailer; 5 begins (1) or ends (2) an image object of
// nimgw x nimgh pixels.
void qqpdfadd(PdfState* p, int type, int step);

// The outline objects of the bookmarks (at the end of the file); returns the outline root's
// object number, 0 without bookmarks.
int pdf_write_outlines(PdfState* p);

// Drawing happens in a content stream: an open image object is ended and a content stream begun
// when none is open.
void pdf_ensure_content(PdfState* p);
void pdf_end_text(PdfState* p);  // "ET" when a text object is open
void pdf_end_path(PdfState* p);  // "S" when a stroked path is open

// Writes the bytes gathered for the file.
void pdf_flush_block(PdfState* p);

// Frees the bookmarks.
void pdf_free_bookmarks(PdfState* p);

// Starts a document on a writer state (mode bit 0 compression, bit 1 memory output, else into
// the open file, which the document then holds): "%PDF-1.3", the first content stream and its
// graphics state. 0; -1 no file; -2 no memory (the file stays the caller's).
int pdf_begin_document(PdfState* p, std::FILE* file, int width, int height, int mode, int rotate);
// Frees what a document holds besides the memory output and closes its file (a caller that keeps
// the file sets pfile to null first); false when the file's last writes or its close failed.
bool pdf_release_document(PdfState* p);

// One piece of operator or dictionary text, built without the locale. A number is preceded by a
// blank unless the text is empty (number) or the caller asks for none (tight).
class PdfText {
 public:
  PdfText& text(const char* s);
  PdfText& number(double v, int ndec);  // fixed-point
  PdfText& integer(std::int64_t v);
  PdfText& tight(std::int64_t v);       // an integer directly after the text ("/F3", "[12")
  PdfText& byte(char c);
  const char* data() const { return buf_; }
  int size() const { return n_; }
  void put(PdfState* p);                // writes the text through qqpdfbuf and empties it
  void clear() { n_ = 0; }

 private:
  static constexpr int kMax = 480;
  void blank();
  char buf_[kMax + 32];
  int n_ = 0;
};

// Writes one text with qqpdfbuf.
inline void pdf_put(PdfState* p, const char* s) { qqpdfbuf(p, s, -1); }

}  // namespace plk
