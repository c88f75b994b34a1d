// The devices' own solid fills and boxes (SVG, PDF, WMF, EMF, IPE, Java), each file checked by
// independent readers (xmllint, qpdf, wmf2svg, javac) and rasterised by independent tools
// (rsvg-convert, pdftoppm, wmf2gd, ipetoipe, the Java graphics class; EMF by the small record
// painter below), and the fills looked for where the plot put them: in each page mode, and on
// the software path where the native element may not be used (shielded regions, clipping, the
// user transformation, hardware shading off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "pen/areas.hpp"
#include "support/occupancy.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::GrayImage;

constexpr int kGreen = 0x0100FF00;  // explicit colour: red 0, green 255, blue 0
constexpr int kPageW = 2969, kPageH = 2099;

// The figure: a red right-angled triangle with its right angle at the upper left (page
// coordinates, y downward), and a green box low on the right.
const int kTriX[3] = {300, 1300, 300};
const int kTriY[3] = {300, 300, 1000};
constexpr real kBox[4] = {1700, 1200, 2600, 1800};

// What a probe point of the page must show.
enum class Shade { kWhite, kRed, kGreen };

struct Probe {
  double x, y;  // plot units
  Shade shade;
};

// Inside the triangle near its right angle, inside its bounding box but beyond the hypotenuse
// (where a mirrored triangle would be), in the box, and two empty places.
const std::vector<Probe> kFigureProbes = {{500, 450, Shade::kRed},    {1150, 900, Shade::kWhite},
                                          {2150, 1500, Shade::kGreen}, {2150, 600, Shade::kWhite},
                                          {800, 1500, Shade::kWhite}};

bool shade_is(int grey, Shade s) {
  switch (s) {
    case Shade::kWhite: return grey >= 235;
    case Shade::kRed: return grey >= 40 && grey <= 100;    // the luminance of pure red
    case Shade::kGreen: return grey >= 130 && grey <= 200;  // of pure green
  }
  return false;
}

const char* shade_name(Shade s) { return s == Shade::kWhite ? "white" : s == Shade::kRed ? "red" : "green"; }

std::uint32_t le16(const std::string& f, std::size_t at) {
  return static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8;
}
std::uint32_t le32(const std::string& f, std::size_t at) { return le16(f, at) | le16(f, at + 2) << 16; }
int s16(const std::string& f, std::size_t at) { return static_cast<std::int16_t>(le16(f, at)); }
int s32(const std::string& f, std::size_t at) { return static_cast<std::int32_t>(le32(f, at)); }

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// A small EMF painter: the records walked (every size checked against the file), pens and
// brushes kept by handle, and lines (one pixel wide), filled polygons (even-odd) and bit block
// transfers painted in the colour of the selected pen or brush onto a white page of w x h
// pixels that maps the device page.
struct EmfPicture {
  std::string error;
  int polygons = 0, boxes = 0;
  GrayImage image;
};

EmfPicture paint_emf(const std::string& f, double dev_w, double dev_h, int w, int h) {
  EmfPicture pic;
  pic.image.width = w;
  pic.image.height = h;
  pic.image.pixels.assign(static_cast<std::size_t>(w) * h, 255);
  if (f.size() < 108 || le32(f, 0) != 1 || le32(f, 40) != 0x464D4520u || le32(f, 48) != f.size()) {
    pic.error = "header";
    return pic;
  }
  struct Object {
    bool pen = false;
    int grey = 255;
  };
  std::vector<Object> objects(256);
  int pen = 0, brush = 255;
  auto grey_of = [&](std::size_t at) {
    const int red = static_cast<unsigned char>(f[at]), green = static_cast<unsigned char>(f[at + 1]),
              blue = static_cast<unsigned char>(f[at + 2]);
    return static_cast<int>(0.299 * red + 0.587 * green + 0.114 * blue + 0.5);
  };
  auto set = [&](int c, int r, int grey) {
    if (c >= 0 && r >= 0 && c < w && r < h) pic.image.pixels[static_cast<std::size_t>(r) * w + c] = static_cast<unsigned char>(grey);
  };
  auto fill = [&](const std::function<bool(double, double)>& inside) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (inside((c + 0.5) * dev_w / w, (r + 0.5) * dev_h / h)) set(c, r, brush);
  };
  double cx = 0, cy = 0;  // the current position
  std::size_t at = 0;
  while (at < f.size()) {
    if (at + 8 > f.size()) return pic.error = "cut record", pic;
    const std::uint32_t type = le32(f, at), size = le32(f, at + 4);
    if (size < 8 || size % 4 || at + size > f.size()) return pic.error = "record size", pic;
    if ((type == 38 && size >= 28) || (type == 39 && size >= 24)) {  // pen, brush: handle, ..., COLORREF
      const std::uint32_t handle = le32(f, at + 8);
      if (handle < objects.size()) objects[handle] = {type == 38, grey_of(at + (type == 38 ? 24 : 16))};
    } else if (type == 37 && size >= 12) {
      const std::uint32_t handle = le32(f, at + 8);
      if (handle < objects.size()) (objects[handle].pen ? pen : brush) = objects[handle].grey;
    } else if ((type == 27 || type == 54) && size >= 16) {  // move, line
      const double x = s32(f, at + 8), y = s32(f, at + 12);
      if (type == 54) {
        const double k = w / dev_w, steps = std::max(1.0, std::ceil(std::max(std::fabs(x - cx), std::fabs(y - cy)) * k * 2));
        for (int i = 0; i <= steps; ++i)
          set(static_cast<int>((cx + (x - cx) * i / steps) * k), static_cast<int>((cy + (y - cy) * i / steps) * h / dev_h), pen);
      }
      cx = x;
      cy = y;
    } else if (type == 86 && size >= 28) {  // polygon of 16-bit points
      const std::uint32_t n = le32(f, at + 24);
      if (28 + 4ull * n != size) return pic.error = "polygon size", pic;
      std::vector<double> px(n), py(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        px[i] = s16(f, at + 28 + 4 * i);
        py[i] = s16(f, at + 30 + 4 * i);
      }
      fill([&](double x, double y) {
        bool in = false;
        for (std::uint32_t i = 0, j = n - 1; i < n; j = i++)
          if ((py[i] > y) != (py[j] > y) && x < px[j] + (px[i] - px[j]) * (y - py[j]) / (py[i] - py[j])) in = !in;
        return in;
      });
      ++pic.polygons;
    } else if (type == 76 && size >= 100) {  // bit block transfer: destination x, y, w, h
      const int x = s32(f, at + 24), y = s32(f, at + 28), bw = s32(f, at + 32), bh = s32(f, at + 36);
      fill([&](double px, double py) { return px >= x && px < x + bw && py >= y && py < y + bh; });
      ++pic.boxes;
    }
    at += size;
  }
  return pic;
}

// Paints the applet class argv[0] into a PNG of argv[1] x argv[2] pixels (argv[3]).
constexpr const char* kJavaRender = R"(import java.awt.Color;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.lang.reflect.Field;
import javax.imageio.ImageIO;

public class Render {
  public static void main(String[] a) throws Exception {
    Class<?> c = Class.forName(a[0]);
    Field f = Class.forName("sun.misc.Unsafe").getDeclaredField("theUnsafe");
    f.setAccessible(true);
    Object unsafe = f.get(null);
    Object applet = unsafe.getClass().getMethod("allocateInstance", Class.class).invoke(unsafe, c);
    int w = Integer.parseInt(a[1]), h = Integer.parseInt(a[2]);
    BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
    Graphics2D g = image.createGraphics();
    g.setColor(Color.WHITE);
    g.fillRect(0, 0, w, h);
    c.getMethod("paint", Graphics.class).invoke(applet, g);
    ImageIO.write(image, "png", new File(a[3]));
  }
}
)";

class NativeFill : public plk::test::PlotTest {
 protected:
  struct Output {
    std::string device;     // SVG, PDF, WMF, EMF, IPE, JAVA
    std::string file;       // the plot file
    double xscf = 0;        // its device factor
    int window[2] = {};     // the window size (the SVG and EMF documents)
    bool turned = false;    // PORT turned the page (PostScript and PDF turn pages themselves)
  };

  // One plot on `device` in page mode `mode`; `draw` runs inside it.
  Output plot(const std::string& device, const std::string& mode, const std::function<void()>& draw) {
    Output out;
    out.device = device;
    plk::test::CaptureStdout quiet;
    filmod("DELE");
    metafl(device.c_str());
    pagmod(mode.c_str());
    if (device == "WMF") wmfmod("PLAC", "FORM");
    const std::string ext = device == "WMF" ? "wmf" : device == "EMF" ? "emf" : device == "PDF" ? "pdf"
                            : device == "IPE" ? "ipe" : device == "JAVA" ? "java" : "svg";
    setfil(("fill_" + mode + "." + ext).c_str());
    plkini();
    draw();
    // libwmf fits its picture to the drawing: dots in two page corners make it the page.
    line(0, 0, 1, 1);
    line(kPageW - 1, kPageH - 1, kPageW, kPageH);
    G_PLAKOR* g = plk::qqgglb();
    out.file = g->cfil;
    out.xscf = g->xscf;
    out.window[0] = g->nwwind;
    out.window[1] = g->nhwind;
    out.turned = g->ipgmod == 1 && device != "PDF";
    plkfin();
    return out;
  }

  // The file checked by its device's independent readers and rasterised to a grey image; the
  // number of native polygons and boxes in *native.
  GrayImage render(const Output& o, int native[2]) {
    const std::string& device = o.device;
    const std::string png = o.file + ".png";
    const std::string text = read_file(o.file);
    GrayImage image;
    std::string why;
    if (device == "EMF") {  // the window in its device units
      EmfPicture pic = paint_emf(text, o.window[0], o.window[1], o.window[0], o.window[1]);
      EXPECT_EQ(pic.error, "") << o.file;
      native[0] = pic.polygons;
      native[1] = pic.boxes;
      return pic.image;
    }
    if (device == "SVG") {
      const Run dtd = svg_dtd_check(o.file);
      EXPECT_EQ(dtd.status, 0) << dtd.output;
      const Run r = run("rsvg-convert -b white -o '" + png + "' '" + o.file + "'");
      EXPECT_EQ(r.status, 0) << r.output;
      native[0] = count_of(text, "<polygon ");
      native[1] = count_of(text, "<rect ");
    } else if (device == "PDF") {
      const Run check = run("qpdf --check '" + o.file + "'");
      EXPECT_EQ(check.status, 0) << check.output;
      const Run qdf = run("qpdf --qdf --object-streams=disable '" + o.file + "' qdf.pdf");
      EXPECT_EQ(qdf.status, 0) << qdf.output;
      const std::string content = read_file("qdf.pdf");
      native[0] = count_of(content, "\nB*\n");  // filled, the outline stroked too
      native[1] = count_of(content, " re\nB\n");
      const Run r = run("pdftoppm -png -gray -scale-to 594 -singlefile '" + o.file + "' '" + o.file + "'");
      EXPECT_EQ(r.status, 0) << r.output;
    } else if (device == "WMF") {
      // wmf2svg reads the records (it leaves out pattern blits); wmf2gd paints them all.
      const Run conv = run("wmf2svg -o '" + o.file + ".svg' '" + o.file + "'");
      EXPECT_EQ(conv.status, 0) << conv.output << "(Debian package libwmf-bin)";
      const Run lint = run("xmllint --noout '" + o.file + ".svg'");
      EXPECT_EQ(lint.status, 0) << lint.output;
      const Run r = run("wmf2gd -t png --maxwidth=594 --maxheight=594 --maxpect -o '" + png + "' '" + o.file + "'");
      EXPECT_EQ(r.status, 0) << r.output;
      native[0] = native[1] = 0;  // records: polygon 0x0324, pattern blit 0x061D
      for (std::size_t at = 22 + 18; at + 6 <= text.size();) {
        const std::uint32_t words = le32(text, at), fn = le16(text, at + 4);
        if (words < 3 || at + 2ull * words > text.size()) break;
        if (fn == 0x0324) ++native[0];
        if (fn == 0x061D) ++native[1];
        at += 2ull * words;
      }
    } else if (device == "JAVA") {
      // javac compiles the class; a small program paints it into an image of the window size.
      // (An applet cannot be constructed without a display: it is allocated without its
      // constructor, which paint does not need.)
      write_file("Render.java", kJavaRender);
      const std::string cls = o.file.substr(0, o.file.size() - 5);
      const Run r = run("javac -nowarn -Xlint:none Render.java '" + o.file + "' && java -Djava.awt.headless=true -cp . Render '" +
                        cls + "' " + std::to_string(o.window[0]) + " " + std::to_string(o.window[1]) + " '" + png + "'");
      EXPECT_EQ(r.status, 0) << r.output << "(Debian package default-jdk-headless)";
      native[0] = 0;  // Java has no polygons: the fill is lines
      native[1] = count_of(text, "  g.fillRect (");
    } else if (device == "IPE") {
      const Run lint = run("xmllint --noout '" + o.file + "'");
      EXPECT_EQ(lint.status, 0) << lint.output;
      const Run r = run("mkdir -p latex && IPELATEXDIR=\"$PWD/latex\" ipetoipe -pdf '" + o.file + "' '" + o.file +
                        ".pdf' && pdftoppm -png -gray -scale-to 594 -singlefile '" + o.file + ".pdf' '" + o.file + "'");
      EXPECT_EQ(r.status, 0) << r.output << "(Debian packages ipe, poppler-utils)";
      native[0] = count_of(text, "\" stroke=\"1 0 0\">\n");  // filled and stroked: a polygon
      native[1] = count_of(text, "<path layer=\"alpha\" fill=\"0 1 0\">\n");
    }
    EXPECT_TRUE(plk::test::read_png(png, &image, &why)) << png << ": " << why;
    if (const char* keep = std::getenv("PLK_KEEP_FILLS"))
      run("for f in '" + o.file + "'*; do cp \"$f\" '" + keep + "/" + device + "_'\"$f\"; done");
    return image;
  }

  // The grey value at a plot point. The PDF page shows the plot as it lies (the viewer turns
  // the page); the others show device coordinates: y downward, a turned page with plot x
  // running upward, in the window (SVG, EMF, Java) or on the page (WMF, IPE).
  static int at(const GrayImage& im, const Output& o, double x, double y) {
    double u = x / kPageW, v = y / kPageH;
    if (o.device != "PDF") {
      const double s = o.xscf;
      const double dx = o.turned ? s * y : s * x, dy = o.turned ? s * (kPageW - x) : s * y;
      const bool window = o.device == "SVG" || o.device == "EMF" || o.device == "JAVA";
      const double dw = window ? o.window[0] : s * (o.turned ? kPageH : kPageW);
      const double dh = window ? o.window[1] : s * (o.turned ? kPageW : kPageH);
      u = dx / dw;
      v = dy / dh;
    }
    const int c = static_cast<int>(u * im.width), r = static_cast<int>(v * im.height);
    if (c < 0 || r < 0 || c >= im.width || r >= im.height) return -1;
    return im.at(c, r);
  }

  static void expect_probes(const GrayImage& im, const Output& o, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      const int grey = at(im, o, p.x, p.y);
      EXPECT_TRUE(shade_is(grey, p.shade)) << "(" << p.x << ", " << p.y << ") is " << grey << ", wants "
                                           << shade_name(p.shade);
    }
  }

  static void figure() {
    color("RED");
    shdpat(16);
    areaf(kTriX, kTriY, 3);
    plk::dbox(plk::qqgglb(), kBox[0], kBox[1], kBox[2], kBox[3], kGreen);
  }
};

const char* const kDevices[] = {"SVG", "PDF", "WMF", "EMF", "IPE"};

TEST_F(NativeFill, PolygonAndBoxAppearWhereThePlotPutThem) {
  for (const char* mode : {"LAND", "PORT", "NONE"}) {
    for (const std::string device : {"SVG", "PDF", "WMF", "EMF", "IPE", "JAVA"}) {
      if (device == "JAVA" && std::string(mode) == "NONE") continue;  // as LAND: only PostScript and PDF differ
      const std::string what = device + " " + mode;
      SCOPED_TRACE(what);
      const Output o = plot(device, mode, figure);
      int native[2] = {-1, -1};
      const GrayImage im = render(o, native);
      EXPECT_EQ(native[0], device == "JAVA" ? 0 : 1) << "one native polygon";
      EXPECT_EQ(native[1], 1) << "one native box";
      expect_probes(im, o, kFigureProbes);
    }
  }
}

// Where the native polygon may not be used the fill is outline and hatch lines through the pen
// path, which shielded regions, the clip window and the user transformation act on.
TEST_F(NativeFill, SoftwarePathWhereTheNativeElementWouldDiffer) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<Probe> probes;
    bool pdf_native;  // PDF's polygon is clipped by the device: not this test's case
  };
  const std::vector<Case> cases = {
      {"shielded region",
       [] {
         shlrct(400, 350, 300, 200, 0);
         color("RED");
         shdpat(16);
         areaf(kTriX, kTriY, 3);
       },
       {{550, 450, Shade::kWhite}, {350, 700, Shade::kRed}, {1000, 350, Shade::kRed}, {1150, 900, Shade::kWhite}},
       false},
      // The clip window set as the axis-system clipping sets it (PDF clips in the device as
      // well, which the clip settings do, and is left out here).
      {"clip window",
       [] {
         G_PLAKOR* g = plk::qqgglb();
         g->nuclip = 799;
         color("RED");
         shdpat(16);
         areaf(kTriX, kTriY, 3);
         plk::dbox(g, kBox[0], kBox[1], kBox[2], kBox[3], kGreen);  // wholly clipped
         g->nuclip = g->nxres;
       },
       {{500, 450, Shade::kRed}, {1000, 350, Shade::kWhite}, {2150, 1500, Shade::kWhite}},
       true},
      {"user transformation",
       [] {
         G_PLAKOR* g = plk::qqgglb();
         g->ibtrf = 1;  // a shift by 1200 to the right
         const real shift[6] = {1, 0, 1200, 0, 1, 0};
         std::copy(shift, shift + 6, g->xbtrf);
         color("RED");
         shdpat(16);
         areaf(kTriX, kTriY, 3);
         g->ibtrf = 0;
       },
       {{500, 450, Shade::kWhite}, {1700, 450, Shade::kRed}, {2350, 900, Shade::kWhite}},
       false},
      {"hardware shading off",
       [] {
         hwmode("OFF", "SHADING");
         color("RED");
         shdpat(16);
         areaf(kTriX, kTriY, 3);
       },
       {{500, 450, Shade::kRed}, {1150, 900, Shade::kWhite}},
       false},
  };
  for (const Case& c : cases) {
    for (const std::string device : kDevices) {
      if (c.pdf_native && device == "PDF") continue;
      SCOPED_TRACE(device + ", " + c.name);
      const Output o = plot(device, "LAND", c.draw);
      int native[2] = {-1, -1};
      const GrayImage im = render(o, native);
      EXPECT_EQ(native[0], 0);
      expect_probes(im, o, c.probes);
      if (device == "SVG") {
        EXPECT_GT(count_of(read_file(o.file), "<line "), 100);  // the hatch lines
      }
    }
  }
}

// The points of the first polygon element of an SVG document, and its lines.
struct SvgPolygon {
  std::vector<std::string> lines;
  std::vector<double> x, y;
};

SvgPolygon svg_polygon(const std::string& text) {
  SvgPolygon p;
  const std::size_t start = text.find("<polygon ");
  if (start == std::string::npos) return p;
  const std::size_t end = text.find("/>", start);
  std::size_t at = start;
  while (at < end) {
    const std::size_t nl = text.find('\n', at);
    p.lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  const std::size_t q = text.find("points=\"", start) + 8;
  const char* c = text.c_str() + q;
  char* next = nullptr;
  while (true) {
    const double vx = std::strtod(c, &next);
    if (next == c) break;
    c = next;
    while (*c == ',' || *c == ' ' || *c == '\n') ++c;
    const double vy = std::strtod(c, &next);
    p.x.push_back(vx);
    p.y.push_back(vy);
    c = next;
  }
  return p;
}

TEST_F(NativeFill, SvgPolygonElement) {
  // Twelve points: five on each of the first two lines, two on the third; the element in the
  // current colour inside the line group, even-odd like the hatch fill.
  const Output o = plot("SVG", "LAND", [] {
    int x[12], y[12];
    for (int i = 0; i < 12; ++i) {
      x[i] = static_cast<int>(1500 + 600 * std::cos(i * M_PI / 6));
      y[i] = static_cast<int>(1000 + 600 * std::sin(i * M_PI / 6));
    }
    color("BLUE");
    noarln();
    shdpat(16);
    areaf(x, y, 12);
  });
  int native[2];
  render(o, native);
  const std::string text = read_file(o.file);
  const SvgPolygon p = svg_polygon(text);
  ASSERT_EQ(p.lines.size(), 4u) << text;
  EXPECT_EQ(p.lines[0], "<polygon fill=\"#0000ff\" fill-rule=\"evenodd\" points=\"");
  EXPECT_EQ(count_of(p.lines[1], ", "), 5);
  EXPECT_EQ(count_of(p.lines[2], ", "), 5);
  EXPECT_EQ(count_of(p.lines[3], ", "), 2);
  EXPECT_EQ(p.lines[3].substr(p.lines[3].size() - 3), "\"/>");
  ASSERT_EQ(p.x.size(), 12u);
  EXPECT_NEAR(p.x[0], 2100 * o.xscf, 0.006);
  EXPECT_NEAR(p.y[3], 1600 * o.xscf, 0.006);
  const std::size_t group = text.rfind("<g ", text.find("<polygon "));
  EXPECT_NE(text.find("<g fill=\"none\" stroke=\"#0000ff\"", group), std::string::npos);

  // The clip test takes the rounded points: 0.4 beyond the right edge of the window is still
  // inside, 0.6 beyond it is not.
  for (const double beyond : {0.4, 0.6}) {
    const Output e = plot("SVG", "LAND", [beyond] {
      G_PLAKOR* g = plk::qqgglb();
      shdpat(16);
      real x[3] = {2000, static_cast<real>(g->nuclip + beyond), 2000};
      real y[3] = {500, 800, 1100};
      plk::dareaf(g, x, y, 3);
    });
    EXPECT_EQ(count_of(read_file(e.file), "<polygon "), beyond < 0.5 ? 1 : 0) << beyond;
  }
}

// A box on the plane of a 3-D axis system is projected and filled as a quadrilateral through
// the polygon fill, in the solid pattern, on the device's own polygon when it may.
TEST_F(NativeFill, BoxOnAThreeDimensionalPlane) {
  // A plane that maps the plot point (x, y) to (x + 500, y - x / 2 - 200).
  auto plane = [] {
    G_PLAKOR* g = plk::qqgglb();
    g->igrfit = 1;
    g->nxa = 0;
    g->nya = 2000;
    g->nxl = 1001;
    g->nyl = 1001;
    const real u[3] = {1, 0.5f, 0}, v[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
      g->avek[i] = 0;
      g->udir[i] = u[i];
      g->vdir[i] = v[i];
    }
    for (int i = 0; i < 16; ++i) g->xtrmat[i] = i % 5 == 0 ? 1 : 0;
    g->xlmin3 = 1000;
    g->xcen3 = 500;
    g->ycen3 = 1800;
  };
  struct Case {
    const char* name;
    real y1, y2;
    bool hardware;
    bool polygon;  // the device's polygon
  };
  const Case cases[] = {{"inside", 1000, 1300, true, true},
                        {"hardware shading off", 1000, 1300, false, false},
                        {"a corner above the page", 0, 300, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int pattern = -1, fit = -1;
    const Output o = plot("SVG", "LAND", [&] {
      if (!c.hardware) hwmode("OFF", "SHADING");
      shdpat(3);
      plane();
      G_PLAKOR* g = plk::qqgglb();
      plk::dbox(g, 1000, c.y1, 1400, c.y2, kGreen);
      pattern = g->nshd;
      fit = g->igrfit;
      g->igrfit = 0;
    });
    EXPECT_EQ(pattern, 3);
    EXPECT_EQ(fit, 1);
    int native[2];
    const GrayImage im = render(o, native);
    EXPECT_EQ(native[1], 0) << "no rectangle";
    EXPECT_EQ(native[0], c.polygon ? 1 : 0);
    if (c.polygon) {
      const SvgPolygon p = svg_polygon(read_file(o.file));
      const double want[4][2] = {{1500, 300}, {1900, 100}, {1900, 400}, {1500, 600}};
      ASSERT_EQ(p.x.size(), 4u);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.x[i], want[i][0] * o.xscf, 0.006) << i;
        EXPECT_NEAR(p.y[i], want[i][1] * o.xscf, 0.006) << i;
      }
    }
    if (c.y1 > 0)  // inside the parallelogram green, beside it (where the box was) white
      expect_probes(im, o, {{1700, 350, Shade::kGreen}, {1200, 1150, Shade::kWhite}, {1800, 600, Shade::kWhite}});
  }
}

// Each device's box: the rounded pixels inclusive (Java, WMF, EMF), the exact corners
// with a pixel more on each side (SVG), the lower-left corner and size (PDF), the two corners
// (IPE); a turned page (PORT) exchanges the axes.
TEST_F(NativeFill, BoxCoordinatesOnEachDevice) {
  const real x1 = 1000.3f, y1 = 500, x2 = 1400, y2 = 800.6f;
  auto box = [&] { plk::dbox(plk::qqgglb(), x1, y1, x2, y2, kGreen); };
  auto round = [](double v) { return static_cast<long long>(v + 0.5); };
  for (const std::string mode : {"LAND", "PORT"}) {
    const bool port = mode == "PORT";
    // The corners as a window sees them (y downward, exchanged on a turned page).
    auto win = [&](double s, double x, double y, double* dx, double* dy) {
      *dx = port ? s * y : s * x;
      *dy = port ? s * (kPageW - x) : s * y;
    };
    for (const std::string device : {"SVG", "PDF", "WMF", "EMF", "IPE", "JAVA"}) {
      SCOPED_TRACE(device + " " + mode);
      const Output o = plot(device, mode, box);
      const double s = o.xscf;
      const std::string text = read_file(o.file);
      double ax, ay, bx, by;
      win(s, x1, y1, &ax, &ay);
      win(s, x2, y2, &bx, &by);
      const double l = std::min(ax, bx), t = std::min(ay, by), r = std::max(ax, bx), b = std::max(ay, by);
      if (device == "SVG") {
        const std::size_t at = text.find("<rect ");
        ASSERT_NE(at, std::string::npos);
        double v[4];
        ASSERT_EQ(std::sscanf(text.c_str() + at, "<rect x=\"%lf\" y=\"%lf\" width=\"%lf\" height=\"%lf\"", &v[0], &v[1],
                              &v[2], &v[3]), 4);
        EXPECT_NEAR(v[0], l, 0.006);
        EXPECT_NEAR(v[1], t, 0.006);
        EXPECT_NEAR(v[2], r - l + 1, 0.011);
        EXPECT_NEAR(v[3], b - t + 1, 0.011);
      } else if (device == "WMF" || device == "EMF" || device == "JAVA") {
        // x, y, width, height of the pattern blit, the bit block transfer or fillRect
        std::vector<long long> got;
        if (device == "JAVA") {
          const std::size_t at = text.find("  g.fillRect (");
          ASSERT_NE(at, std::string::npos);
          long long v[4];
          ASSERT_EQ(std::sscanf(text.c_str() + at, "  g.fillRect (%lld,%lld,%lld,%lld);", &v[0], &v[1], &v[2], &v[3]), 4);
          got.assign(v, v + 4);
          const std::string colour = "  g.setColor (new Color (0,255,0));\n";  // the box's colour first
          EXPECT_EQ(text.substr(at - colour.size(), colour.size()), colour);
        } else if (device == "WMF") {
          for (std::size_t at = 22 + 18; at + 6 <= text.size();) {
            const std::uint32_t words = le32(text, at), fn = le16(text, at + 4);
            if (words < 3) break;
            if (fn == 0x061D) got = {s16(text, at + 16), s16(text, at + 14), s16(text, at + 12), s16(text, at + 10)};
            at += 2ull * words;
          }
        } else {
          for (std::size_t at = 0; at + 8 <= text.size();) {
            const std::uint32_t type = le32(text, at), size = le32(text, at + 4);
            if (size < 8) break;
            if (type == 76) got = {s32(text, at + 24), s32(text, at + 28), s32(text, at + 32), s32(text, at + 36)};
            at += size;
          }
        }
        const long long L = round(l), T = round(t), R = round(r), B = round(b);
        EXPECT_EQ(got, (std::vector<long long>{L, T, R - L + 1, B - T + 1}));
      } else if (device == "PDF") {
        // LAND and PORT alike: the page is turned, points (s y, s x) from the lower left.
        const Run qdf = run("qpdf --qdf --object-streams=disable '" + o.file + "' qdf.pdf");
        ASSERT_EQ(qdf.status, 0) << qdf.output;
        const std::string content = read_file("qdf.pdf");
        const std::size_t at = content.find(" re\nB\n");
        ASSERT_NE(at, std::string::npos);
        const std::size_t line = content.rfind('\n', at) + 1;
        double v[4];
        ASSERT_EQ(std::sscanf(content.c_str() + line, "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]), 4);
        EXPECT_NEAR(v[0], s * y1, 0.006);
        EXPECT_NEAR(v[1], s * x1, 0.006);
        EXPECT_NEAR(v[2], s * (y2 - y1), 0.011);
        EXPECT_NEAR(v[3], s * (x2 - x1), 0.011);
      } else if (device == "IPE") {
        // Points upward from the lower left: (s x, s (nyres - y)), turned (s y, s x).
        const std::size_t at = text.find("<path layer=\"alpha\" fill=\"0 1 0\">\n");
        ASSERT_NE(at, std::string::npos);
        double v[4];
        ASSERT_EQ(std::sscanf(text.c_str() + text.find('\n', at) + 1, "%lf %lf m\n%*f %lf l\n%lf", &v[0], &v[1], &v[2],
                              &v[3]), 4);
        const double wx1 = port ? s * y1 : s * x1, wy1 = port ? s * x1 : s * (kPageH - y1);
        const double wy2 = port ? s * x2 : s * (kPageH - y2), wx2 = port ? s * y2 : s * x2;
        EXPECT_NEAR(v[0], wx1, 0.051);
        EXPECT_NEAR(v[1], wy1, 0.051);
        EXPECT_NEAR(v[2], wy2, 0.051);
        EXPECT_NEAR(v[3], wx2, 0.051);
      }
    }
  }
}

// On PDF a box sets the fill colour of its own; polygons and text after it keep the current
// colour.
TEST_F(NativeFill, PdfBoxLeavesTheCurrentFillColour) {
  const Output o = plot("PDF", "LAND", [] {
    color("RED");
    plk::dbox(plk::qqgglb(), kBox[0], kBox[1], kBox[2], kBox[3], kGreen);
    shdpat(16);
    areaf(kTriX, kTriY, 3);
  });
  int native[2];
  const GrayImage im = render(o, native);
  EXPECT_EQ(native[0], 1);
  expect_probes(im, o, kFigureProbes);
}

// A WMF polygon record counts its points in 16 bits: a polygon of more points is lines.
TEST_F(NativeFill, WmfPolygonOfMorePointsThanARecordHolds) {
  for (const int n : {32767, 32768}) {
    const Output o = plot("WMF", "LAND", [n] {
      std::vector<real> x(n), y(n);
      for (int i = 0; i < n; ++i) {
        x[i] = static_cast<real>(1500 + 400 * std::cos(2 * M_PI * i / n));
        y[i] = static_cast<real>(1000 + 400 * std::sin(2 * M_PI * i / n));
      }
      color("RED");
      shdpat(16);
      plk::dareaf(plk::qqgglb(), x.data(), y.data(), n);
    });
    int native[2];
    const GrayImage im = render(o, native);
    EXPECT_EQ(native[0], n <= 32767 ? 1 : 0) << n;
    expect_probes(im, o, {{1500, 1000, Shade::kRed}, {1500, 1500, Shade::kWhite}});
  }
}

}  // namespace
