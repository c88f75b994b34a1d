// The PDF writer through its entry points on a record prepared by hand. Every file is checked by
// qpdf (syntax, streams, cross-reference table), its content streams are read back decoded by
// qpdf, and pages, text, outlines and pixels by poppler's tools.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/gate.hpp"
#include "devices/hand_record.hpp"
#include "devices/pdf.hpp"
#include "devices/pdf_state.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"
#include "support/text_match.hpp"

namespace {

using plk::real;
using plk::test::HandRecord;

constexpr const char* kDefaults = "0.709 w\n2 J\n2 j\n";

class PdfWriter : public plk::test::PlotTest {
 protected:
  // One document through the entry points on a 600 x 400 point page; the file passed qpdf's
  // check and the cross-reference test. Returns its bytes.
  template <class Draw>
  std::string write(Draw draw, int mode = 0, int rotate = 0, const std::string& name = "test.pdf") {
    HandRecord h(511, "", 1.0);
    int status = 99;
    plk::qqpdf1(h.g, name.c_str(), 600, 400, mode, rotate, &status);
    EXPECT_EQ(status, 0);
    draw(h.g);
    plk::qqpdf2(h.g, 0, 0, 1);
    checked(name);
    return read_file(name);
  }

  // qpdf finds nothing wrong, and every cross-reference line is 20 bytes and points at its
  // object's header.
  void checked(const std::string& name) {
    const Run check = run("qpdf --check '" + name + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
    const std::string pdf = read_file(name);
    plk::test::Groups m;
    ASSERT_TRUE(plk::test::regex_search(pdf, "startxref\n([0-9]+)\n%%EOF\n$", &m)) << pdf.substr(pdf.size() > 200 ? pdf.size() - 200 : 0);
    const std::size_t xref = std::stoul(m[1]);
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    const std::size_t head_end = pdf.find('\n', xref + 5);
    int size = 0;
    ASSERT_EQ(std::sscanf(pdf.c_str() + xref + 5, "0 %d", &size), 1);
    std::size_t at = head_end + 1;
    EXPECT_EQ(pdf.substr(at, 20), "0000000000 65535 f \n");
    for (int n = 1; n < size; ++n) {
      const std::string line = pdf.substr(at + 20 * static_cast<std::size_t>(n), 20);
      ASSERT_EQ(line.size(), 20u);
      ASSERT_EQ(line.substr(10), " 00000 n \n") << n;
      const std::size_t off = std::stoul(line.substr(0, 10));
      const std::string header = std::to_string(n) + " 0 obj\n";
      EXPECT_EQ(pdf.compare(off, header.size(), header), 0) << "object " << n << " at " << off;
    }
    EXPECT_EQ(pdf.compare(at + 20 * static_cast<std::size_t>(size), 8, "trailer\n"), 0);
  }

  // The content of each page as qpdf decodes it, byte for byte (its streams joined in order).
  std::vector<std::string> pages(const std::string& name) {
    const Run qdf = run("qpdf --qdf --normalize-content=n --object-streams=disable '" + name + "' qdf.pdf");
    EXPECT_EQ(qdf.status, 0) << qdf.output;
    const std::string text = read_file("qdf.pdf");
    std::vector<std::string> out;
    const std::string mark = "%% Contents for page ";
    for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, p + 1)) {
      const std::size_t page = std::stoul(text.substr(p + mark.size()));
      const std::size_t start = text.find("stream\n", p) + 7;
      const std::size_t end = text.find("endstream\n", start);
      if (out.size() < page) out.resize(page);
      out[page - 1] += text.substr(start, end - start);
    }
    return out;
  }
  // The one page's content after the three default operators.
  std::string drawing(const std::string& name) {
    const std::vector<std::string> p = pages(name);
    if (p.size() != 1 || p[0].compare(0, std::strlen(kDefaults), kDefaults) != 0) return "bad page: " + (p.empty() ? "" : p[0]);
    return p[0].substr(std::strlen(kDefaults));
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

TEST_F(PdfWriter, AnEmptyDocumentHasTheFixedLayout) {
  const std::string pdf = write([](G_PLAKOR*) {});
  const std::string stream = kDefaults;
  const std::string objects =
      "%PDF-1.3\n"
      "3 0 obj\n<< /Length 4 0 R >>\nstream\n" + stream + "endstream\nendobj\n"
      "4 0 obj\n" + std::to_string(stream.size()) + "\nendobj\n"
      "5 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 600 400]\n/Parent 2 0 R\n"
      "/Resources << /ProcSet [/PDF]\n>>\n/Contents 3 0 R\n>>\nendobj\n"
      "2 0 obj\n<< /Type /Pages /Kids [\n5 0 R\n] /Count 1\n>>\nendobj\n"
      "1 0 obj\n<< /Type /Catalog /Pages 2 0 R\n>>\nendobj\n"
      "6 0 obj\n<< /CreationDate (D:20240305070809)\n/Producer (PLAKOR 10.5)\n>>\nendobj\n"
      "xref\n0 7\n";
  EXPECT_EQ(pdf.substr(0, objects.size()), objects);
  EXPECT_NE(pdf.find("trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R\n>>\nstartxref\n"), std::string::npos);
}

TEST_F(PdfWriter, OperatorsOfPathsStateColoursAndClipping) {
  using G = G_PLAKOR*;
  struct Case {
    const char* what;
    void (*draw)(G);
    const char* content;
  };
  const Case cases[] = {
      {"a polyline", [](G g) { plk::qqpdf2(g, 1, 2, 3); plk::qqpdf2(g, 3, 4.5, 2); plk::qqpdf2(g, -5, 6, 2); },
       "1.00 2.00 m\n3.00 4.50 l\n-5.00 6.00 l\nS\n"},
      {"a dot is a dash of 0.708, once", [](G g) { plk::qqpdf2(g, 10, 20, 3); plk::qqpdf2(g, 10, 20, 2); plk::qqpdf2(g, 10, 20, 2); },
       "9.65 20.00 m\n10.35 20.00 l\nS\n"},
      {"points that print as the last one written are left out, also about zero", [](G g) {
         plk::qqpdf2(g, 1, 2, 3); plk::qqpdf2(g, 3, 4, 2); plk::qqpdf2(g, 3.001f, 4.004f, 2); plk::qqpdf2(g, 3.004f, 3.996f, 2);
         plk::qqpdf2(g, 5, 6, 2); plk::qqpdf2(g, -0.004f, 0.001f, 2); plk::qqpdf2(g, 0.003f, -0.002f, 2); plk::qqpdf2(g, 7, 8, 2);
         plk::qqpdf2(g, 7.006f, 8, 2); },
       "1.00 2.00 m\n5.00 6.00 l\n0.00 0.00 l\n7.00 8.00 l\n7.01 8.00 l\nS\n"},  // 3 4 lies on the way to 5 6
      {"points on one straight line print as one segment", [](G g) {
         plk::qqpdf2(g, 0, 0, 3);
         for (const real x : {1, 2, 3}) plk::qqpdf2(g, x, 0, 2);
         for (const real y : {1, 2}) plk::qqpdf2(g, 3, y, 2);
         for (const real d : {1, 2, 3}) plk::qqpdf2(g, 3 + d, 2 + d, 2);
         plk::qqpdf2(g, 6.5f, 5.5f, 2); plk::qqpdf2(g, 6.6f, 5.6f, 2); },
       "0.00 0.00 m\n3.00 0.00 l\n3.00 2.00 l\n6.60 5.60 l\nS\n"},
      {"a turn back along the line, or a hundredth beside it, keeps the point", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 5, 0, 2); plk::qqpdf2(g, 2, 0, 2); plk::qqpdf2(g, -1, 0, 2);
         plk::qqpdf2(g, -2, 0.01f, 2); plk::qqpdf2(g, -3, 0.02f, 2); plk::qqpdf2(g, -4, 0.04f, 2); },
       "0.00 0.00 m\n5.00 0.00 l\n-1.00 0.00 l\n-3.00 0.02 l\n-4.00 0.04 l\nS\n"},
      {"straightness is judged in the printed digits", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 1, 0.004f, 2); plk::qqpdf2(g, 2, 0, 2); plk::qqpdf2(g, 3, 0.006f, 2); },
       "0.00 0.00 m\n2.00 0.00 l\n3.00 0.01 l\nS\n"},
      {"a dash that the line goes on from", [](G g) { plk::qqpdf2(g, 10, 20, 3); plk::qqpdf2(g, 10, 20, 2); plk::qqpdf2(g, 11, 20, 2); },
       "9.65 20.00 m\n11.00 20.00 l\nS\n"},
      {"a filled polygon with points along its sides", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 4.5f, 0, 2); plk::qqpdf2(g, 9, 0, 2); plk::qqpdf2(g, 9, 4, 2);
         plk::qqpdf2(g, 9, 9, 2); plk::qqpdf2(g, 0, 0, 5); },
       "0.00 0.00 m\n9.00 0.00 l\n9.00 9.00 l\nh\nf*\n"},
      {"a move ends the path with its last point", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 1, 1, 2); plk::qqpdf2(g, 2, 2, 2); plk::qqpdf2(g, 5, 5, 3); plk::qqpdf2(g, 6, 6, 2); },
       "0.00 0.00 m\n2.00 2.00 l\nS\n5.00 5.00 m\n6.00 6.00 l\nS\n"},
      {"a move to where the line stands lets the line go on", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 1, 1, 2); plk::qqpdf2(g, 2, 3, 2); plk::qqpdf2(g, 2, 3, 3);
         plk::qqpdf2(g, 4, 0, 2); plk::qqpdf2(g, 4, 0, 3); plk::qqpdf2(g, 5, 0, 2); },
       "0.00 0.00 m\n1.00 1.00 l\n2.00 3.00 l\n4.00 0.00 l\n5.00 0.00 l\nS\n"},
      {"a move to a point that only prints as the line's end starts a new path", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 2, 3, 2); plk::qqpdf2(g, 2.001f, 3, 3); plk::qqpdf2(g, 4, 0, 2); },
       "0.00 0.00 m\n2.00 3.00 l\nS\n2.00 3.00 m\n4.00 0.00 l\nS\n"},
      {"a move to a dot starts a new path from the point, not from the dash's end", [](G g) {
         plk::qqpdf2(g, 10, 20, 3); plk::qqpdf2(g, 10, 20, 2); plk::qqpdf2(g, 10, 20, 3); plk::qqpdf2(g, 11, 20, 2); },
       "9.65 20.00 m\n10.35 20.00 l\nS\n10.00 20.00 m\n11.00 20.00 l\nS\n"},
      {"a polygon that starts where the line stands is a path of its own", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 5, 0, 2); plk::qqpdf2(g, 5, 0, plk::kPdfPolygonMove);
         plk::qqpdf2(g, 5, 5, 2); plk::qqpdf2(g, 0, 5, 2); plk::qqpdf2(g, 0, 0, 5); },
       "0.00 0.00 m\n5.00 0.00 l\nS\n0.5 w\n5.00 0.00 m\n5.00 5.00 l\n0.00 5.00 l\nh\nB*\n"},
      {"a dash stays one dash when the next points print as its end", [](G g) {
         plk::qqpdf2(g, 10, 20, 3); plk::qqpdf2(g, 10, 20, 2); plk::qqpdf2(g, 10.35f, 20, 2); plk::qqpdf2(g, 10.354f, 20.001f, 2); },
       "9.65 20.00 m\n10.35 20.00 l\nS\n"},
      {"a filled polygon needs no stroke", [](G g) {
         plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 9, 0, 2); plk::qqpdf2(g, 9, 9, 2); plk::qqpdf2(g, 0, 0, 5);
         plk::qqpdf2(g, 50, 50, 3); },
       "0.00 0.00 m\n9.00 0.00 l\n9.00 9.00 l\nh\nf*\n"},
      {"a fill without a path writes nothing", [](G g) { plk::qqpdf2(g, 0, 0, 5); }, ""},
      {"width, join, cap and miter limit", [](G g) {
         plk::qqpdf2(g, 1.5f, 0, 6); plk::qqpdf2(g, 0.6f, 0, 7); plk::qqpdf2(g, 0, 0, 8); plk::qqpdf2(g, 4, 0, 9);
         plk::qqpdf2(g, 9, 0, 7); plk::qqpdf2(g, 0.2f, 0, 9); },
       "1.500 w\n1 j\n0 J\n4.000 M\n2 j\n1.000 M\n"},
      {"colours", [](G g) { plk::qqpdf3(g, 255, 0, 128, 0); plk::qqpdf3(g, 0, 255, 1, 1); plk::qqpdf3(g, 300, -4, 51, 1); },
       "1 0 0.502 RG\n0 1 0.004 rg\n1 0 0.200 rg\n"},
      {"a colour ends the path", [](G g) { plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 1, 1, 2); plk::qqpdf3(g, 0, 0, 0, 0); },
       "0.00 0.00 m\n1.00 1.00 l\nS\n0 0 0 RG\n"},
      // Fills stroke their outline half a point wide in their colour, so that neighbours overlap.
      {"rectangles; a zero side becomes 0.708", [](G g) { plk::qqpdf4(g, 10, 10, 100, 50); plk::qqpdf4(g, 10, 10, 0, 5); },
       "0.5 w\n10.00 10.00 100.00 50.00 re\nB\n9.65 10.00 0.71 5.00 re\nB\n"},
      {"a rectangle ends an open path", [](G g) { plk::qqpdf2(g, 0, 0, 3); plk::qqpdf2(g, 1, 1, 2); plk::qqpdf4(g, 2, 2, 3, 3); },
       "0.00 0.00 m\n1.00 1.00 l\nS\n0.5 w\n2.00 2.00 3.00 3.00 re\nB\n"},
      {"a rectangle in a fill colour of its own strokes in it in a state of its own", [](G g) {
         plk::qqpdf3(g, 255, 0, 0, 0); plk::qqpdf3(g, 0, 0, 255, 1); plk::qqpdf4(g, 2, 2, 3, 3); },
       "1 0 0 RG\n0 0 1 rg\nq\n0 0 1 RG\n0.5 w\n2.00 2.00 3.00 3.00 re\nB\nQ\n"},
      {"the page's background stands alone", [](G g) { plk::qqpdf4(g, 0, 0, 600, 400, true); },
       "0.00 0.00 600.00 400.00 re\nf\n"},
      {"fill paths: one outline width for a run of them, the line width back for a line", [](G g) {
         for (const real x : {0, 20}) {
           plk::qqpdf2(g, x, 0, plk::kPdfPolygonMove); plk::qqpdf2(g, x + 9, 0, 2); plk::qqpdf2(g, x + 9, 9, 2);
           plk::qqpdf2(g, 0, 0, 5);
         }
         plk::qqpdf2(g, 50, 50, 3); plk::qqpdf2(g, 60, 60, 2); },
       "0.5 w\n0.00 0.00 m\n9.00 0.00 l\n9.00 9.00 l\nh\nB*\n20.00 0.00 m\n29.00 0.00 l\n29.00 9.00 l\nh\nB*\n"
       "0.709 w\n50.00 50.00 m\n60.00 60.00 l\nS\n"},
      {"a fill path whose colours differ is only filled", [](G g) {
         plk::qqpdf3(g, 255, 0, 0, 0); plk::qqpdf3(g, 0, 0, 255, 1);
         plk::qqpdf2(g, 0, 0, plk::kPdfPolygonMove); plk::qqpdf2(g, 9, 0, 2); plk::qqpdf2(g, 9, 9, 2);
         plk::qqpdf2(g, 0, 0, 5); },
       "1 0 0 RG\n0 0 1 rg\n0.00 0.00 m\n9.00 0.00 l\n9.00 9.00 l\nh\nf*\n"},
      {"a clip twice: the second restores the state before it clips again", [](G g) {
         plk::qqpdf3(g, 255, 0, 0, 0);
         plk::qqpdf2(g, 10, 20, 16); plk::qqpdf2(g, 110, 220, 17); plk::qqpdf2(g, 0, 0, 18);
         plk::qqpdf3(g, 0, 0, 255, 1); plk::qqpdf2(g, 2, 0, 6);
         plk::qqpdf2(g, 0, 0, 18); },
       "1 0 0 RG\nq\n10.00 20.00 m\n110.00 20.00 l\n110.00 220.00 l\n10.00 220.00 l\nh W n\n0 0 1 rg\n2.000 w\n"
       "Q\n2.000 w\n2 J\n2 j\n1 0 0 RG\n0 0 1 rg\n"
       "q\n10.00 20.00 m\n110.00 20.00 l\n110.00 220.00 l\n10.00 220.00 l\nh W n\nQ\n"},
      {"clip off restores the whole state", [](G g) {
         plk::qqpdf2(g, 0, 0, 16); plk::qqpdf2(g, 1, 1, 17); plk::qqpdf2(g, 0, 0, 18);
         plk::qqpdf3(g, 0, 0, 255, 0); plk::qqpdf2(g, 1, 0, 18); plk::qqpdf2(g, 1, 0, 18); },
       "q\n0.00 0.00 m\n1.00 0.00 l\n1.00 1.00 l\n0.00 1.00 l\nh W n\n0 0 1 RG\nQ\n0.709 w\n2 J\n2 j\n0 0 1 RG\n"},
  };
  for (const Case& c : cases) {
    write(c.draw);
    EXPECT_EQ(drawing("test.pdf"), c.content) << c.what;
  }
}

TEST_F(PdfWriter, CharactersOfTheStandardFonts) {
  const std::string pdf = write([](G_PLAKOR* g) {
    real m0[7] = {1, 0, 0, 1, 100, 200, 1};
    plk::qqpdf5(g, 'A', m0, 0, 0, 120);
    m0[4] = 110;
    plk::qqpdf5(g, '(', m0, 0, 0, 120);
    m0[4] = 120;
    plk::qqpdf5(g, 130, m0, 0, 0, 120);  // ä
    const real m1[7] = {0.5f, 0.866f, -0.866f, 0.5f, 300, 100, 0.8f};
    plk::qqpdf5(g, '\\', m1, 60, 4, 95);  // another font and size: a new text object
    plk::qqpdf5(g, 187, m1, 90, 4, 95);  // ©
    plk::qqpdf5(g, 200, m1, 90, 4, 95);  // no character: a blank
    plk::qqpdf5(g, 7, m1, 90, 4, 95);
    plk::qqpdf5(g, 'z', m1, 90, 17, 95);
    plk::qqpdf2(g, 0, 0, 3);
  });
  EXPECT_EQ(drawing("test.pdf"),
            "BT\n/F1 12.0 Tf\n100 Tz\n"
            "1 0 0 1 100.00 200.00 Tm\n(A) Tj\n"
            "1 0 0 1 110.00 200.00 Tm\n(\\50) Tj\n"
            "1 0 0 1 120.00 200.00 Tm\n(\\344) Tj\n"
            "ET\nBT\n/F5 9.5 Tf\n80 Tz\n"
            "0.50 0.87 -0.87 0.50 300.00 100.00 Tm\n(\\134) Tj\n"
            "0 1 -1 0 300.00 100.00 Tm\n(\\251) Tj\n"
            "0 1 -1 0 300.00 100.00 Tm\n( ) Tj\n"
            "0 1 -1 0 300.00 100.00 Tm\n(\\7) Tj\n"
            "ET\nBT\n/F18 9.5 Tf\n80 Tz\n"
            "0 1 -1 0 300.00 100.00 Tm\n(z) Tj\n"
            "ET\n");
  // One font object per font used; the symbol fonts keep their own encoding.
  EXPECT_NE(pdf.find("/BaseFont /Times-Roman\n/Encoding /WinAnsiEncoding\n"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Helvetica\n/Encoding /WinAnsiEncoding\n"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /ZapfDingbats\n>>"), std::string::npos);
  EXPECT_EQ(count(pdf, "/Type /Font"), 3);
  EXPECT_NE(pdf.find("/Resources << /ProcSet [/PDF /Text]\n/Font <<\n/F1 "), std::string::npos);
  // Poppler reads the characters back.
  const Run text = run("pdftotext -enc Latin1 test.pdf -");
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.output.find("A("), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("\xE4"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("\\"), std::string::npos) << text.output;
}

TEST_F(PdfWriter, PagesCloseTheirClipAndStartFromTheWholeState) {
  for (const int mode : {0, 1}) {
    write([](G_PLAKOR* g) {
      plk::qqpdf3(g, 255, 0, 0, 0);
      plk::qqpdf3(g, 0, 0, 255, 1);
      plk::qqpdf2(g, 3, 0, 6);
      plk::qqpdf2(g, 0, 0, 16);
      plk::qqpdf2(g, 300, 300, 17);
      plk::qqpdf2(g, 0, 0, 18);  // a clip left open at the end of the page
      plk::qqpdf2(g, 10, 10, 3);
      plk::qqpdf2(g, 590, 390, 2);
      plk::qqpdf2(g, 0, 0, 4);
      plk::qqpdf2(g, 10, 10, 3);
      plk::qqpdf2(g, 590, 390, 2);
      plk::qqpdf2(g, 0, 0, 4);
    }, mode);
    const std::vector<std::string> p = pages("test.pdf");
    ASSERT_EQ(p.size(), 3u) << mode;
    EXPECT_EQ(count(p[0], "q\n"), 1);
    EXPECT_EQ(count(p[0], "Q\n"), 1);
    const std::string state = "3.000 w\n2 J\n2 j\n1 0 0 RG\n0 0 1 rg\n";
    for (int i = 1; i < 3; ++i) EXPECT_EQ(p[i].substr(0, state.size()), state) << i;
    const Run info = run("pdfinfo test.pdf");
    EXPECT_NE(info.output.find("Pages:           3"), std::string::npos) << info.output;
    // Page 1 shows its line inside the clip only, page 2 all of it: the clip ended with page 1.
    const Run png = run("pdftoppm -r 36 -png test.pdf page");
    ASSERT_EQ(png.status, 0) << png.output;
    for (const char* f : {"page-1.png", "page-2.png", "page-3.png"}) {
      plk::test::GrayImage image;
      std::string why;
      ASSERT_TRUE(plk::test::read_png(f, &image, &why)) << why;
      const plk::test::Grid grid = plk::test::occupancy(image, 6, 4, 220, 1);
      EXPECT_EQ(std::string(f) == "page-2.png", grid.at(5, 0)) << f << "\n" << grid.text();
      EXPECT_EQ(std::string(f) != "page-3.png", grid.at(0, 3)) << f << "\n" << grid.text();
    }
  }
}

// Every compressed stream is a zlib stream (RFC 1950): the streams that filled the content buffer
// are made at the fastest level (header 78 01), the page's last one at the default level (78 9C);
// the check bits make each header a multiple of 31.
TEST_F(PdfWriter, CompressedStreamsAreZlibStreamsFullOnesAtTheFastLevel) {
  const std::string pdf = write([](G_PLAKOR* g) {
    // Points strewn over the page: no three in a line, so that each is written.
    for (int i = 0; i < 30000; ++i) plk::qqpdf2(g, static_cast<real>(i % 600), static_cast<real>(i * i % 397), i % 7 ? 2 : 3);
  }, 1);
  const std::string mark = "/Filter /FlateDecode\n>>\nstream\n";
  std::string levels;
  for (std::size_t at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1)) {
    const auto b0 = static_cast<unsigned char>(pdf[at + mark.size()]);
    const auto b1 = static_cast<unsigned char>(pdf[at + mark.size() + 1]);
    EXPECT_EQ(b0, 0x78);
    EXPECT_EQ((b0 * 256 + b1) % 31, 0);
    levels += b1 == 0x01 ? 'f' : b1 == 0x9C ? 'd' : '?';
  }
  EXPECT_EQ(levels, "fd");
}

// A dense curve (a thousand points per point of the page in x, a few per hundredth in y) keeps every point it passes through at
// the two decimals written, in order, without writing one twice in a row; every stream decodes and
// the page renders.
TEST_F(PdfWriter, ADenseCurveWritesEachPrintedPointOnce) {
  constexpr int kPoints = 60000;
  auto at = [](int i) {
    const double t = i / 1000.0;
    return std::pair<float, float>(static_cast<float>(20 + t), static_cast<float>(200 + 5 * std::sin(t / 3)));
  };
  write([&](G_PLAKOR* g) {
    for (int i = 0; i < kPoints; ++i) plk::qqpdf2(g, at(i).first, at(i).second, i == 0 ? 3 : 2);
  }, 1);
  const std::vector<std::string> p = pages("test.pdf");
  ASSERT_EQ(p.size(), 1u);
  std::vector<std::pair<double, double>> out;
  std::istringstream lines(p[0]);
  for (std::string line; std::getline(lines, line);) {
    double x = 0, y = 0;
    char op[3] = {};
    if (std::sscanf(line.c_str(), "%lf %lf %2s", &x, &y, op) == 3 && (op[0] == 'm' || op[0] == 'l') && op[1] == '\0') out.emplace_back(x, y);
  }
  ASSERT_GT(out.size(), 1000u);
  EXPECT_LT(out.size(), static_cast<std::size_t>(kPoints) / 4);  // many points print alike or in line
  // The first line of a path is written as it comes: its end may print as the start.
  if (out.size() > 1 && out[1] == out[0]) out.erase(out.begin() + 1);
  for (std::size_t k = 1; k < out.size(); ++k) EXPECT_NE(out[k], out[k - 1]) << k;
  // No written point lies straight on the way from the one before to the one after.
  auto hundredths = [](double v) { return std::llround(v * 100); };
  for (std::size_t k = 1; k + 1 < out.size(); ++k) {
    const long long ux = hundredths(out[k].first) - hundredths(out[k - 1].first);
    const long long uy = hundredths(out[k].second) - hundredths(out[k - 1].second);
    const long long vx = hundredths(out[k + 1].first) - hundredths(out[k].first);
    const long long vy = hundredths(out[k + 1].second) - hundredths(out[k].second);
    EXPECT_FALSE(ux * vy == uy * vx && ux * vx + uy * vy > 0) << "written point " << k << " lies on its segment";
  }
  // Each point of the curve lies, within the rounding, on the segment of the written path that
  // the walk has reached or on one of the next three.
  auto off_segment = [&](std::size_t j, double px, double py) {
    const double ax = out[j].first, ay = out[j].second, bx = out[j + 1].first, by = out[j + 1].second;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double s = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    s = s < 0 ? 0 : s > 1 ? 1 : s;
    return std::hypot(px - (ax + s * dx), py - (ay + s * dy));
  };
  std::size_t k = 0;
  for (int i = 0; i < kPoints; ++i) {
    const auto [px, py] = at(i);
    for (std::size_t j = k + 1; off_segment(k, px, py) > 0.0072 && j + 1 < out.size() && j <= k + 3; ++j)
      if (off_segment(j, px, py) <= 0.0072) k = j;
    ASSERT_LE(off_segment(k, px, py), 0.0072) << "point " << i << " (" << px << ", " << py << ") at written segment " << k;
  }
  EXPECT_EQ(k + 2, out.size());
  EXPECT_EQ(run("pdftoppm -r 18 -png test.pdf dense").status, 0);
}

// The pen path hands a curve to the device a hundred points at a time, each piece starting with
// a move to where the last one ended: the curve is still one path of the page, and the polygons
// of a filled area beside it are paths of their own.
TEST_F(PdfWriter, ACurveOfManyPiecesIsOnePath) {
  auto plot = [&](int n, bool area) {
    std::vector<real> x(n), y(n);
    for (int i = 0; i < n; ++i) {
      x[i] = 100 + 2800.0 * i / (n - 1);
      y[i] = 1050 + 900 * std::sin(i * 0.05);
    }
    metafl("PDF");
    setfil("plot.pdf");
    filmod("DELETE");
    pdfmod("OFF", "COMP");
    plkini();
    errmod("ALL", "OFF");
    graf(0, 3000, 0, 500, 0, 2100, 0, 500);
    if (n > 0) curve(x.data(), y.data(), n);
    if (area) {  // a filled polygon from the curve's last point
      const real px[3] = {x[n - 1], 2900, 2500}, py[3] = {y[n - 1], 100, 100};
      shdpat(16);
      rlarea(px, py, 3);
    }
    endgrf();
    plkfin();
    checked("plot.pdf");
    const std::vector<std::string> p = pages("plot.pdf");
    return p.empty() ? std::string() : p[0];
  };
  const std::string axes = plot(0, false), shortest = plot(2, false);
  for (const int n : {99, 100, 101, 1000, 20000}) {
    const std::string page = plot(n, false);
    EXPECT_EQ(count(page, "S\n") - count(axes, "S\n"), 1) << n;
    EXPECT_EQ(count(page, " m\n"), count(shortest, " m\n")) << n;  // the curve's path and its clip
  }
  const std::string with_area = plot(1000, true), curve_only = plot(1000, false);
  EXPECT_EQ(count(with_area, "B*\n") - count(curve_only, "B*\n"), 1);  // filled, its outline stroked
  // The filled path is the triangle alone: its move and two lines.
  const std::size_t fill = with_area.rfind("h\nB*\n");
  ASSERT_NE(fill, std::string::npos);
  const std::size_t start = with_area.rfind(" m\n", fill);
  ASSERT_NE(start, std::string::npos);
  const std::string polygon = with_area.substr(start, fill - start);
  EXPECT_EQ(count(polygon, " l\n"), 2) << polygon.substr(0, 200);
  EXPECT_EQ(count(polygon, "S\n"), 0);
}

TEST_F(PdfWriter, LargePagesGetSeveralCompressedStreamsOrOneUncompressed) {
  auto draw = [](G_PLAKOR* g) {
    for (int i = 0; i < 40000; ++i) {
      plk::qqpdf2(g, static_cast<real>(i % 600), 10, 3);
      plk::qqpdf2(g, static_cast<real>(i % 600), static_cast<real>(10 + i % 380), 2);
    }
  };
  const std::string packed = write(draw, 1);
  const std::size_t contents = packed.find("/Contents [\n");
  ASSERT_NE(contents, std::string::npos);
  const std::string list = packed.substr(contents, packed.find("]\n", contents) - contents);
  EXPECT_GE(count(list, " 0 R\n"), 3);
  EXPECT_EQ(count(packed, "/Filter /FlateDecode"), count(list, " 0 R\n"));
  const std::vector<std::string> decoded = pages("test.pdf");

  const std::string plain = write(draw, 0);
  EXPECT_EQ(plain.find("/Contents ["), std::string::npos);
  EXPECT_NE(plain.find("/Contents 3 0 R\n"), std::string::npos);
  EXPECT_GT(plain.size(), 300000u);
  EXPECT_LT(packed.size() * 3, plain.size());
  // The same operators either way, only split into several streams.
  const std::vector<std::string> raw = pages("test.pdf");
  ASSERT_EQ(raw.size(), 1u);
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0], raw[0]);
  EXPECT_EQ(run("pdftoppm -r 18 -png test.pdf big").status, 0);
}

TEST_F(PdfWriter, MemoryModeKeepsTheDocumentUntilItIsCopiedOut) {
  for (const int mode : {2, 3}) {
    HandRecord h(511, "", 1.0);
    int status = 99;
    plk::qqpdf1(h.g, nullptr, 600, 400, mode, 0, &status);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 40000; ++i) plk::qqpdf2(h.g, static_cast<real>(i % 600), static_cast<real>(i * i % 400), i % 7 ? 2 : 3);
    plk::qqpdf2(h.g, 0, 0, 4);
    plk::qqpdf2(h.g, 0, 0, 1);
    EXPECT_FALSE(exists("test.pdf"));
    int size = 0;
    plk::qqpdf6(h.g, nullptr, 0, &size);
    ASSERT_GT(size, 1000);
    if (mode == 2) {
      EXPECT_GT(size, 512000);  // the buffer grew past its first step
    }
    std::string buf(static_cast<std::size_t>(size), '\0');
    int result = 0;
    plk::qqpdf6(h.g, buf.data(), size - 1, &result);
    EXPECT_EQ(result, -3);  // one byte short: the document stays
    plk::qqpdf6(h.g, buf.data(), size, &result);
    EXPECT_EQ(result, size);
    plk::qqpdf6(h.g, buf.data(), size, &result);
    EXPECT_EQ(result, -2);  // handed out already
    plk::qqpdf6(h.g, nullptr, 0, &result);
    EXPECT_EQ(result, -2);
    write_file("memory.pdf", buf);
    checked("memory.pdf");
    EXPECT_EQ(pages("memory.pdf").size(), 2u);
  }
}

TEST_F(PdfWriter, BookmarksBuildTheOutlineTree) {
  HandRecord h(511, "", 1.0);
  int status = 99;
  plk::qqpdf9(h.g, "none yet", 0, &status);
  EXPECT_EQ(status, 4);  // no document to hold it
  plk::qqpdf1(h.g, "marks.pdf", 600, 400, 1, 0, &status);
  ASSERT_EQ(status, 0);
  plk::qqpdf9(h.g, "too deep", 5, &status);
  EXPECT_EQ(status, 1);
  plk::qqpdf9(h.g, "section without chapter", 1, &status);
  EXPECT_EQ(status, 2);
  const char* const titles[] = {"Intro (part 1)", "Back\\slash", "Sub", "Chapter 2 ) (", "Deep", "Side"};
  const int levels[] = {0, 1, 2, 0, 2, 1};
  for (int i = 0; i < 6; ++i) {
    if (i == 3) plk::qqpdf2(h.g, 0, 0, 4);
    plk::qqpdf9(h.g, titles[i], levels[i], &status);
    EXPECT_EQ(status, 0) << titles[i];
  }
  plk::qqpdf2(h.g, 0, 0, 1);
  checked("marks.pdf");
  const Run json = run("qpdf --json --json-key=outlines marks.pdf");
  ASSERT_EQ(json.status, 0) << json.output;
  // The titles as given, nested by level, on their pages: chapter 2 holds "Deep" (a level-2 entry
  // directly under a chapter) and "Side", which are siblings.
  std::string flat;
  for (char c : json.output)
    if (c != ' ' && c != '\n') flat += c;
  auto entry = [](const std::string& title, int page, const std::string& kids) {
    return "\"destpageposfrom1\":" + std::to_string(page) + ",\"kids\":\\[" + kids + "\\],\"object\":\"[0-9]+0R\",\"open\":true,\"title\":\"" + title + "\"";
  };
  const std::string dest = "\\{\"dest\":\\[\"[0-9]+0R\",\"/XYZ\",0,400,0\\],";
  const std::string want = dest + entry("Intro\\(part1\\)", 1, dest + entry("Back\\\\\\\\slash", 1, dest + entry("Sub", 1, "") + "\\}") + "\\}") +
                           "\\}," + dest + entry("Chapter2\\)\\(", 2, dest + entry("Deep", 2, "") + "\\}," + dest + entry("Side", 2, "") + "\\}") + "\\}";
  EXPECT_TRUE(plk::test::regex_search(flat, "\"outlines\":\\[" + want + "\\]")) << flat;
  EXPECT_NE(read_file("marks.pdf").find("/PageMode /UseOutlines"), std::string::npos);
}

TEST_F(PdfWriter, ImagesAreDrawnWhereTheyArePlaced) {
  // A 2 x 2 image (red, green / blue, white) drawn as 200 x 200 points at (100, 100).
  const unsigned char pixels[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  struct Case {
    int mode;
    int bytes;  // pixel bytes handed over: missing ones are black, extra ones dropped
    bool mask;
  };
  const Case cases[] = {{0, 12, false}, {1, 12, false}, {1, 12, true}, {0, 6, false}, {1, 6, false}};
  for (const Case& c : cases) {
    const std::string pdf = write([&](G_PLAKOR* g) {
      plk::qqpdf2(g, c.mask ? 1 : 0, 0, 15);
      plk::qqpdf2(g, 2, 2, 10);
      plk::qqpdf7(g, pixels, c.bytes);
      plk::qqpdf7(g, pixels, c.bytes == 12 ? 12 : 0);
      plk::qqpdf2(g, 0, 0, 11);
      plk::qqpdf2(g, 100, 100, 12);
      plk::qqpdf2(g, 200, 200, 14);
      plk::qqpdf3(g, 0, 0, 0, 0);
      plk::qqpdf2(g, 550, 350, 3);
      plk::qqpdf2(g, 590, 390, 2);
    }, c.mode);
    EXPECT_NE(pdf.find("/Resources << /ProcSet [/PDF /ImageC]\n/XObject <<\n/Image1 "), std::string::npos);
    EXPECT_EQ(pdf.find("/Mask [255 255 255 255 255 255]") != std::string::npos, c.mask);
    ASSERT_EQ(run("pdftoppm -r 72 -png -singlefile test.pdf image").status, 0);
    plk::test::GrayImage image;
    std::string why;
    ASSERT_TRUE(plk::test::read_png("image.png", &image, &why)) << why;
    ASSERT_EQ(image.width, 600);
    // Rows top to bottom: red and green above blue and white; the page is 400 high.
    auto lum = [&](int x, int y) { return static_cast<int>(image.at(x, y)); };
    EXPECT_NEAR(lum(150, 150), 76, 12) << c.mode << c.bytes;  // red
    EXPECT_NEAR(lum(250, 150), 150, 12);                        // green
    EXPECT_NEAR(lum(150, 250), c.bytes == 12 ? 29 : 0, 12);     // blue, or black when missing
    EXPECT_NEAR(lum(250, 250), c.bytes == 12 ? 255 : 0, 12);    // white (masked or not)
    EXPECT_LT(lum(570, 30), 200);                               // the line after the image
  }
  // An image that cannot be held is left out; the page goes on.
  const std::string pdf = write([](G_PLAKOR* g) {
    plk::qqpdf2(g, 100000, 100000, 10);
    plk::qqpdf7(g, "abc", 3);
    plk::qqpdf2(g, 0, 0, 11);
    plk::qqpdf2(g, 200, 200, 14);
    plk::qqpdf2(g, 0, 0, 10);
    plk::qqpdf2(g, 0, 0, 11);
    plk::qqpdf2(g, 1, 1, 3);
    plk::qqpdf2(g, 9, 9, 2);
  });
  EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_EQ(pdf.find(" Do\n"), std::string::npos);
}

TEST_F(PdfWriter, FormsAreEmbeddedAndFittedIntoTheirPlace) {
  const std::string content = "0 0 m 100 50 l S\n";
  for (const int compress : {0, 1}) {
    const std::string pdf = write([&](G_PLAKOR* g) {
      int status = 9;
      plk::qqpdf8(g, content.data(), static_cast<int>(content.size()), 0, 0, 100, 50, 300, 200, 200, 200, compress, 0,
                  &status);
      EXPECT_EQ(status, 0);
      plk::qqpdf2(g, 10, 10, 3);
      plk::qqpdf2(g, 20, 20, 2);
    });
    EXPECT_NE(pdf.find("/Subtype /Form\n   /FormType 1\n   /BBox [0 0 100 50]\n"), std::string::npos);
    EXPECT_EQ(pdf.find("/Filter /FlateDecode") != std::string::npos, compress == 1);
    const std::vector<std::string> p = pages("test.pdf");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("q\n1 0 0 1 300.00 200.00 cm\n1 0 0 1 0 0 cm\n2.0000 0 0 2.0000 0 0 cm\n/Form1 Do\nQ\n"), std::string::npos) << p[0];
    ASSERT_EQ(run("pdftoppm -r 72 -png -singlefile test.pdf form").status, 0);
    plk::test::GrayImage image;
    std::string why;
    ASSERT_TRUE(plk::test::read_png("form.png", &image, &why)) << why;
    // The diagonal of the form runs from (300, 200) to (500, 300) in points, y upward.
    const plk::test::Grid grid = plk::test::occupancy(image, 6, 4, 220, 1);
    EXPECT_TRUE(grid.at(3, 1)) << grid.text();
    EXPECT_TRUE(grid.at(4, 1)) << grid.text();
    EXPECT_FALSE(grid.at(1, 1)) << grid.text();
  }
}

TEST_F(PdfWriter, RotatedPagesShowTheirSizeAndRotation) {
  write([](G_PLAKOR*) {}, 1, 1);
  const Run info = run("pdfinfo test.pdf");
  EXPECT_NE(info.output.find("Page size:       600 x 400 pts"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page rot:        90"), std::string::npos) << info.output;
}

TEST_F(PdfWriter, FailuresAreReported) {
  HandRecord h(511, "", 1.0);
  int status = 99;
  plk::qqpdf1(h.g, "missing/folder/x.pdf", 600, 400, 1, 0, &status);
  EXPECT_EQ(status, -1);
  plk::qqpdf2(h.g, 0, 0, 1);  // nothing open: nothing happens
  // A disk that is full: the end of the document warns.
  plk::qqpdf1(h.g, "/dev/full", 600, 400, 0, 0, &status);
  ASSERT_EQ(status, 0);
  for (int i = 0; i < 10000; ++i) plk::qqpdf2(h.g, static_cast<real>(i), 1, 2);
  plk::test::CaptureStdout out;
  plk::qqpdf2(h.g, 0, 0, 1);
  EXPECT_NE(out.text().find("Warning 36: File error"), std::string::npos);
}

TEST_F(PdfWriter, PdfmodSetsCompressionAndMemoryBitsApart) {
  struct Step {
    const char* option;
    const char* key;
    int mode;  // ipdfmd afterwards
    bool warns;
  };
  const Step steps[] = {
      {"ON", "BUFF", 3, false},      {"OFF", "COMP", 2, false},        {"on", "compression", 3, false},
      {"OFF", "BUFFER", 1, false},   {"ON", "TRAN", 1, true},          {"MAYBE", "COMP", 1, true},
      {"OFF", "CO", 1, true},        {"OFF", "comp", 0, false},
  };
  plk::test::CaptureStdout out;
  for (const Step& st : steps) {
    const int before = plk::qqgglb() ? plk::qqgglb()->nplerr : 0;
    pdfmod(st.option, st.key);
    G_PLAKOR* g = plk::qqgglb();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ipdfmd, st.mode) << st.option << " " << st.key;
    EXPECT_EQ(g->nplerr > before, st.warns) << st.option << " " << st.key;
  }
}

// ---- through the public routines --------------------------------------------------------------

class PdfPlot : public PdfWriter {
 protected:
  // One plot on the PDF device; `draw` runs inside it. Returns what the plot printed.
  template <class Draw>
  std::string plot(Draw draw) {
    plk::test::CaptureStdout out;
    metafl("PDF");
    plkini();
    draw();
    plkfin();
    return out.text();
  }
  // The first page's content after the three default operators.
  std::string first_page(const std::string& name) {
    const std::vector<std::string> p = pages(name);
    if (p.empty() || p[0].compare(0, std::strlen(kDefaults), kDefaults) != 0) return "bad page";
    return p[0].substr(std::strlen(kDefaults));
  }
};

TEST_F(PdfPlot, PagesHaveThePaperSizeAndTurnALandscapePage) {
  struct Case {
    const char* pagmod;
    const char* size;
    const char* rotation;
  };
  // Paper of 5600 x 3900 units of 1/508 inch in points: xscf = min(793.7 / 2969, 552.8 / 2099).
  // NONE keeps the landscape page unturned, fitted into the width of the paper.
  const Case cases[] = {{"LAND", "553 x 782", "90"}, {"PORT", "553 x 782", "90"}, {"NONE", "553 x 391", "0"}};
  for (const Case& c : cases) {
    {
      plk::test::CaptureStdout quiet;
      pagmod(c.pagmod);
    }
    plot([] {
      setclr(0x01000000);
      line(0, 0, 2969, 2099);
    });
    checked("plakor.pdf");
    const Run info = run("pdfinfo plakor.pdf");
    EXPECT_NE(info.output.find(std::string("Page size:       ") + c.size + " pts"), std::string::npos) << c.pagmod << info.output;
    EXPECT_NE(info.output.find(std::string("Page rot:        ") + c.rotation + "\n"), std::string::npos) << c.pagmod << info.output;
    // The line from the upper left to the lower right corner of the page, in points.
    const double s = plk::qqgglb()->xscf;
    const bool turn = std::string(c.pagmod) != "NONE";
    char want[96];
    if (turn)
      std::snprintf(want, sizeof want, "0 0 0 RG\n0 0 0 rg\n0.00 0.00 m\n%.2f %.2f l\nS\n", 2099 * s, 2969 * s);
    else
      std::snprintf(want, sizeof want, "0 0 0 RG\n0 0 0 rg\n0.00 %.2f m\n%.2f 0.00 l\nS\n", 2099 * s, 2969 * s);
    EXPECT_EQ(first_page("plakor.pdf").substr(first_page("plakor.pdf").size() - std::strlen(want)), want) << c.pagmod;
    std::remove("plakor.pdf");
  }
}

TEST_F(PdfPlot, BackgroundCompressionAndTheFileNameRule) {
  {
    plk::test::CaptureStdout quiet;
    scrmod("ERAS");
    pdfmod("OFF", "COMP");
  }
  plot([] {});
  const std::string pdf = read_file("plakor.pdf");
  EXPECT_EQ(pdf.find("/FlateDecode"), std::string::npos);
  EXPECT_EQ(first_page("plakor.pdf").substr(0, 13), "0 0 0 rg\n0.00");  // the page painted black
  EXPECT_NE(first_page("plakor.pdf").find(" re\nf\n"), std::string::npos);
  // An existing file: a new version by default, a refusal with BREAK.
  plot([] {});
  EXPECT_TRUE(exists("plakor_1.pdf"));
  {
    plk::test::CaptureStdout quiet;
    filmod("BREA");
  }
  const std::string printed = plot([] {});
  EXPECT_NE(printed.find("Warning 101: Plotfile does exist"), std::string::npos) << printed;
  EXPECT_EQ(plk::qqgglb()->nlev, 0);
  EXPECT_EQ(read_file("plakor.pdf"), pdf);
}

TEST_F(PdfPlot, MemoryOutputIsHandedOutByPdfbuf) {
  plk::test::CaptureStdout out;
  char none[8];
  EXPECT_EQ(pdfbuf(none, sizeof none), 0);  // the device is not PDF yet
  metafl("PDF");
  EXPECT_EQ(pdfbuf(none, sizeof none), 0);  // memory output is off
  pdfmod("ON", "BUFF");
  plkini();
  line(100, 100, 2000, 1500);
  plkfin();
  EXPECT_FALSE(exists("plakor.pdf"));
  const int size = pdfbuf(nullptr, 0);
  ASSERT_GT(size, 100);
  std::string buf(static_cast<std::size_t>(size), '\0');
  EXPECT_EQ(pdfbuf(buf.data(), size - 1), 0);
  EXPECT_EQ(pdfbuf(buf.data(), size), size);
  EXPECT_EQ(pdfbuf(buf.data(), size), 0);  // handed out already
  const std::string printed = out.text();
  EXPECT_NE(printed.find("Warning 127: Output format is not PDF"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warning 128: Buffer output is not enabled for PDF"), std::string::npos);
  EXPECT_NE(printed.find("Warning 130: Buffer too small for PDF file"), std::string::npos);
  EXPECT_NE(printed.find("Warning 129: Internal PDF buffer is empty"), std::string::npos);
  // The protocol names no file: the document went to memory.
  EXPECT_NE(printed.find(" <<  Metafile: " + std::string(48, ' ') + "  <<"), std::string::npos) << printed;
  write_file("memory.pdf", buf);
  checked("memory.pdf");
}

TEST_F(PdfPlot, PdfmrkAddsBookmarksOnThePdfDeviceOnly) {
  std::string printed;
  {
    plk::test::CaptureStdout out;
    metafl("SVG");
    plkini();
    pdfmrk("ignored", "CHAP");  // another device: nothing happens
    plkfin();
    metafl("PDF");
    plkini();
    pdfmrk("Results (all)", "CHAP");
    pdfmrk("Paragraph first", "PARA");  // levels 1 and 2 are missing
    pdfmrk("Nonsense", "BOOK");
    pdfmrk("Method", "SECT");
    plkfin();
    printed = out.text();
  }
  EXPECT_NE(printed.find("Warning 131: Bad structure for bookmarks in pdfmrk"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Warning 2: Incorrect parameter in pdfmrk!   (BOOK)"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("ignored"), std::string::npos);
  checked("plakor.pdf");
  const Run json = run("qpdf --json --json-key=outlines plakor.pdf");
  EXPECT_NE(json.output.find("\"title\": \"Results (all)\""), std::string::npos) << json.output;
  EXPECT_NE(json.output.find("\"title\": \"Method\""), std::string::npos) << json.output;
  EXPECT_EQ(json.output.find("Paragraph"), std::string::npos);
}

}  // namespace
