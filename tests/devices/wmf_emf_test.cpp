// The WMF and EMF writer, read back with the tests' own record walkers (header sizes, record
// sizes, the largest record, the object table as a player keeps it, the final record) and with
// wmf2svg as the independent reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/number_text.hpp"
#include "devices/wmf_emf.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::WmfState;

std::uint32_t le16(const std::string& f, std::size_t at) {
  return static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8;
}
std::uint32_t le32(const std::string& f, std::size_t at) { return le16(f, at) | le16(f, at + 2) << 16; }

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

struct Record {
  std::uint32_t kind;  // WMF function or EMF type
  std::size_t at, size;  // offset and size in bytes
  std::uint32_t word(const std::string& f, int i) const { return le16(f, at + 6 + 2 * i); }  // WMF parameter
  std::uint32_t field(const std::string& f, int i) const { return le32(f, at + 8 + 4 * i); }  // EMF field
};

struct Walk {
  std::vector<Record> rec;
  std::string error;
  int objects = 0;  // slots of the object table a player needs
  bool ok() const { return error.empty(); }
  // The record kinds from record `from` on.
  std::vector<std::uint32_t> kinds(std::size_t from = 0) const {
    std::vector<std::uint32_t> k;
    for (std::size_t i = from; i < rec.size(); ++i) k.push_back(rec[i].kind);
    return k;
  }
};

// A WMF: the placeable header (key and checksum), the header (its file size, object count and
// largest record against the records), every record inside the file, the object table kept as
// a player keeps it (a new object takes the lowest free slot; select and delete name a live
// one), and the end record last.
Walk walk_wmf(const std::string& f) {
  Walk w;
  std::size_t at = 0;
  if (f.size() >= 4 && le32(f, 0) == 0x9AC6CDD7u) {
    if (f.size() < 22) return w.error = "cut placeable header", w;
    std::uint32_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= le16(f, 2 * i);
    if (sum != le16(f, 20)) return w.error = "placeable checksum", w;
    at = 22;
  }
  if (f.size() < at + 18) return w.error = "cut header", w;
  const std::size_t head = at;
  if (le16(f, at) != 1 || le16(f, at + 2) != 9 || le16(f, at + 4) != 0x0300) return w.error = "header fields", w;
  if (le32(f, at + 6) * 2 != f.size() - head) return w.error = "header file size", w;
  at += 18;
  std::vector<bool> table;
  std::uint32_t largest = 0;
  while (true) {
    if (at + 6 > f.size()) return w.error = "no end record", w;
    const std::uint32_t words = le32(f, at), fn = le16(f, at + 4);
    if (words < 3 || at + 2 * static_cast<std::uint64_t>(words) > f.size())
      return w.error = "record size at " + std::to_string(at), w;
    w.rec.push_back({fn, at, 2 * static_cast<std::size_t>(words)});
    largest = std::max(largest, words);
    const Record& r = w.rec.back();
    if (fn == 0x02FA || fn == 0x02FC) {
      std::size_t slot = 0;
      while (slot < table.size() && table[slot]) ++slot;
      if (slot == table.size()) table.push_back(true);
      table[slot] = true;
    } else if (fn == 0x012D || fn == 0x01F0) {
      const std::uint32_t h = r.word(f, 0);
      if (h >= table.size() || !table[h]) return w.error = "no object " + std::to_string(h), w;
      if (fn == 0x01F0) table[h] = false;
    }
    at += r.size;
    if (fn == 0) break;
  }
  if (at != f.size()) return w.error = "bytes after the end record", w;
  w.objects = static_cast<int>(table.size());
  if (le16(f, head + 10) != static_cast<std::uint32_t>(w.objects)) return w.error = "header object count", w;
  if (le32(f, head + 12) != largest) return w.error = "header largest record", w;
  return w;
}

// An EMF: the header record (signature, sizes, records, handles), every record a multiple of
// 4 bytes inside the file, handles below the header's count, and the end record last.
Walk walk_emf(const std::string& f) {
  Walk w;
  if (f.size() < 108 || le32(f, 0) != 1 || le32(f, 40) != 0x464D4520u) return w.error = "header record", w;
  if (le32(f, 48) != f.size()) return w.error = "header file size", w;
  const std::uint32_t handles = le16(f, 56);
  std::size_t at = 0;
  while (at < f.size()) {
    if (at + 8 > f.size()) return w.error = "cut record", w;
    const std::uint32_t type = le32(f, at), size = le32(f, at + 4);
    if (size < 8 || size % 4 || at + size > f.size()) return w.error = "record size at " + std::to_string(at), w;
    w.rec.push_back({type, at, size});
    if (type >= 37 && type <= 40 && le32(f, at + 8) >= handles) return w.error = "handle beyond the header's count", w;
    at += size;
  }
  if (le32(f, 52) != w.rec.size()) return w.error = "header record count", w;
  const Record& last = w.rec.back();
  if (last.kind != 14 || last.size != 20 || le32(f, last.at + 16) != 20) return w.error = "end record", w;
  w.objects = static_cast<int>(handles);
  return w;
}

class WmfWriter : public plk::test::PlotTest {
 protected:
  // A file written through the writer's operations; `draw` gets the record.
  template <class Draw>
  std::string write(int dev, Draw draw, int little = 1, int placeable = 0, const char* name = "plakor.wmf") {
    G_PLAKOR* g = plk::jqqlev(0, 3, "test");
    char path[257];
    plk::qqscpy(path, name, 256);
    EXPECT_EQ(plk::qqwmf1(g, dev, path, 2000, 1000, little, placeable, 0), 0);
    draw(g);
    plk::qqwmf2(g);
    EXPECT_EQ(g->pwmfst, nullptr);
    return read_file(path);
  }
  static void figure(G_PLAKOR* g) {
    plk::qqwmf3(g, 255, 0, 0, 1);
    plk::qqwmf4(g, 10, 20, 3);
    plk::qqwmf4(g, 1000, 500, 2);
    plk::qqwmf3(g, 0, 0, 255, 3);
    plk::qqwmf4(g, 30, 40, 2);
    plk::qqwmf5(g, 100, 100, 50, 20, 0, 128, 0);
    plk::qqwmf3(g, 0, 0, 0, 1);
    plk::qqwmf6(g, 3, 0, 1);
    plk::qqwmf6(g, 200, 300, 2);
    plk::qqwmf6(g, 260, 300, 2);
    plk::qqwmf6(g, 230, 250, 2);
    plk::qqwmf6(g, 0, 0, 9);
  }
};

TEST_F(WmfWriter, HeaderCountersWithAndWithoutPlaceableHeader) {
  for (const int place : {0, 1}) {
    const std::string f = write(221, figure, 1, place);
    const Walk w = walk_wmf(f);
    ASSERT_TRUE(w.ok()) << w.error << " placeable " << place;
    const std::size_t head = place ? 22 : 0;
    EXPECT_EQ(le32(f, head + 6), (f.size() - head) / 2);  // bytes 28-37 with the placeable header
    EXPECT_EQ(le16(f, head + 10), 3u);                    // white brush and two pens at a time
    EXPECT_EQ(le32(f, head + 12), 10u);                   // the polygon of three points
    if (place) {
      EXPECT_EQ(le16(f, 10), 2000u);
      EXPECT_EQ(le16(f, 12), 1000u);
      EXPECT_EQ(le16(f, 14), 1440u);
    }
    // Mapping mode, window origin and extent (the page and 20 units), white brush selected.
    const std::vector<std::uint32_t> start = {0x0103, 0x020B, 0x020C, 0x02FC, 0x012D};
    const std::vector<std::uint32_t> all = w.kinds();
    EXPECT_EQ(std::vector<std::uint32_t>(all.begin(), all.begin() + 5), start);
    EXPECT_EQ(w.rec[2].word(f, 0), 1020u);
    EXPECT_EQ(w.rec[2].word(f, 1), 2020u);
  }
}

TEST_F(WmfWriter, ColourChangesAlternateTwoPenHandles) {
  const std::string f = write(221, [](G_PLAKOR* g) {
    for (int i = 0; i < 4; ++i) plk::qqwmf3(g, 10 * i, 0, 0, 2);
  });
  const Walk w = walk_wmf(f);
  ASSERT_TRUE(w.ok()) << w.error;
  const std::vector<std::uint32_t> kinds = w.kinds(5);
  const std::vector<std::uint32_t> want = {0x0209, 0x02FA, 0x012D,          // the first change deletes nothing
                                           0x0209, 0x02FA, 0x012D, 0x01F0,  // then the previous pen goes
                                           0x0209, 0x02FA, 0x012D, 0x01F0,
                                           0x0209, 0x02FA, 0x012D, 0x01F0, 0x0000};
  EXPECT_EQ(kinds, want);
  std::vector<std::uint32_t> selected;
  for (const Record& r : w.rec)
    if (r.kind == 0x012D) selected.push_back(r.word(f, 0));
  EXPECT_EQ(selected, (std::vector<std::uint32_t>{0, 1, 2, 1, 2}));
  EXPECT_EQ(w.objects, 3);
}

TEST_F(WmfWriter, BoxFillSelectsATemporaryBrush) {
  for (const int dev : {221, 231}) {
    const std::string f = write(dev, [](G_PLAKOR* g) { plk::qqwmf5(g, 5, 6, 7, 8, 1, 2, 3); });
    const Walk w = dev == 221 ? walk_wmf(f) : walk_emf(f);
    ASSERT_TRUE(w.ok()) << w.error;
    const std::vector<std::uint32_t> want =
        dev == 221 ? std::vector<std::uint32_t>{0x02FC, 0x012D, 0x061D, 0x012D, 0x01F0, 0x0000}
                   : std::vector<std::uint32_t>{39, 37, 76, 37, 40, 14};
    const std::size_t skip = dev == 221 ? 5 : 3;  // the file start
    EXPECT_EQ(w.kinds(skip), want);
    EXPECT_EQ(w.objects, dev == 221 ? 2 : 3);  // EMF handle 0 is the metafile itself
    if (dev == 221) {  // raster operation PATCOPY, height, width, y, x
      const Record& blt = w.rec[7];
      EXPECT_EQ(le32(f, blt.at + 6), 0x00F00021u);
      EXPECT_EQ(std::vector<std::uint32_t>({blt.word(f, 2), blt.word(f, 3), blt.word(f, 4), blt.word(f, 5)}),
                std::vector<std::uint32_t>({8, 7, 6, 5}));
    } else {
      const Record& blt = w.rec[5];
      EXPECT_EQ(blt.size, 100u);
      EXPECT_EQ(std::vector<std::uint32_t>({blt.field(f, 0), blt.field(f, 1), blt.field(f, 2), blt.field(f, 3)}),
                std::vector<std::uint32_t>({5, 6, 11, 13}));
      EXPECT_EQ(blt.field(f, 8), 0x00F00021u);
      EXPECT_EQ(blt.field(f, 11), 0x3F800000u);  // the source transform starts with 1.0
    }
  }
}

TEST_F(WmfWriter, EmfBoundsFrameAndTotals) {
  const std::string f = write(231, figure, 1, 0, "plakor.emf");
  const Walk w = walk_emf(f);
  ASSERT_TRUE(w.ok()) << w.error;
  // The drawing reaches x 1000 and y 500.
  EXPECT_EQ(std::vector<std::uint32_t>({le32(f, 8), le32(f, 12), le32(f, 16), le32(f, 20)}),
            std::vector<std::uint32_t>({0, 0, 1000, 500}));
  EXPECT_EQ(le32(f, 32), 17917u);
  EXPECT_EQ(le32(f, 36), 8935u);
  EXPECT_EQ(le16(f, 56), 4u);  // the metafile, the white brush and two pens at a time
  // Polygon16: its bounds, count and points.
  const Record* poly = nullptr;
  for (const Record& r : w.rec)
    if (r.kind == 86) poly = &r;
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->size, 28u + 12u);
  EXPECT_EQ(std::vector<std::uint32_t>({poly->field(f, 0), poly->field(f, 1), poly->field(f, 2), poly->field(f, 3),
                                        poly->field(f, 4)}),
            std::vector<std::uint32_t>({200, 250, 260, 300, 3}));
  // The description "PLAKOR" in 16-bit characters at byte 108.
  EXPECT_EQ(f.substr(108, 16), std::string("P\0L\0A\0K\0O\0R\0\0\0\0\0", 16));
}

TEST_F(WmfWriter, BigEndianHostWritesTheSameBytes) {
  for (const int dev : {221, 231}) {
    for (const int place : {0, 1}) {
      const std::string little = write(dev, figure, 1, place);
      const std::string big = write(dev, figure, 0, place);
      EXPECT_TRUE(dev == 221 ? walk_wmf(little).ok() : walk_emf(little).ok());
      EXPECT_EQ(little, big) << dev << " " << place;
    }
  }
}

TEST_F(WmfWriter, PolygonsWithoutRoomWriteNothing) {
  const std::string f = write(221, [](G_PLAKOR* g) {
    plk::qqwmf6(g, 0, 0, 1);  // no points
    plk::qqwmf6(g, 1, 2, 2);
    plk::qqwmf6(g, 0, 0, 9);
    plk::qqwmf6(g, 2, 0, 1);  // room for two: the third point is dropped
    for (int i = 0; i < 3; ++i) plk::qqwmf6(g, i, i, 2);
    plk::qqwmf6(g, 0, 0, 9);
  });
  const Walk w = walk_wmf(f);
  ASSERT_TRUE(w.ok()) << w.error;
  int polygons = 0;
  for (const Record& r : w.rec)
    if (r.kind == 0x0324) {
      ++polygons;
      EXPECT_EQ(r.word(f, 0), 2u);
    }
  EXPECT_EQ(polygons, 1);
}

TEST_F(WmfWriter, Wmf2svgConvertsTheFile) {
  write(221, figure);
  const Run r = run("wmf2svg -o plakor.svg plakor.wmf");
  ASSERT_EQ(r.status, 0) << r.output << "(Debian package libwmf-bin)";
  const Run lint = run("xmllint --noout plakor.svg");
  EXPECT_EQ(lint.status, 0) << lint.output;
  const std::string svg = read_file("plakor.svg");
  EXPECT_NE(svg.find("<polygon"), std::string::npos) << svg;  // the filled triangle
  EXPECT_GE(count_of(svg, "<line") + count_of(svg, "<polyline") + count_of(svg, "<path"), 2) << svg;
}

TEST_F(WmfWriter, AFailedWriteEndsInWarning36) {
  plk::test::CaptureStdout out;
  G_PLAKOR* g = plk::jqqlev(0, 3, "plkfin");
  char path[257] = "plakor.wmf";
  ASSERT_EQ(plk::qqwmf1(g, 221, path, 100, 100, 1, 0, 0), 0);
  auto* s = static_cast<WmfState*>(g->pwmfst);
  std::fclose(s->mfile);
  s->mfile = std::fopen("/dev/full", "wb");  // every write fails: the disk is full
  ASSERT_NE(s->mfile, nullptr);
  plk::qqwmf4(g, 1, 1, 2);
  plk::qqwmf2(g);
  EXPECT_NE(out.text().find("Warning 36: File error in plkfin!"), std::string::npos);
}

TEST_F(WmfWriter, FormatOptionIsCheckedKeyFirst) {
  plk::test::CaptureStdout out;
  wmfmod("PLAC", "FORMAT");
  EXPECT_EQ(plk::qqgglb()->iwmffm, 1);
  wmfmod("STAN", "FOR");
  wmfmod("NONE", "FORM");
  EXPECT_EQ(plk::qqgglb()->iwmffm, 1);
  const std::string text = out.text();
  EXPECT_NE(text.find("in wmfmod!   (FOR)"), std::string::npos) << text;
  EXPECT_NE(text.find("in wmfmod!   (NONE)"), std::string::npos) << text;
}

class WmfPlot : public plk::test::PlotTest {
 protected:
  // One plot through the public routines; `before` runs at level 0, `draw` inside the plot.
  template <class Before, class Draw>
  std::string plot(const char* device, Before before, Draw draw) {
    plk::test::CaptureStdout quiet;
    filmod("DELE");
    metafl(device);
    before();
    plkini();
    draw();
    name_ = plk::qqgglb()->cfil;
    plkfin();
    return read_file(name_);
  }
  std::string name_;
};

TEST_F(WmfPlot, LinesInDeviceUnits) {
  // WMF: 1440 units per inch, 5.669 per plot unit; EMF: the page in the 853 x 603 window.
  const std::string wmf = plot("WMF", [] {}, [] { line(100, 200, 1100, 200); });
  const Walk w = walk_wmf(wmf);
  ASSERT_TRUE(w.ok()) << w.error;
  std::vector<std::uint32_t> points;  // x, y of each move and line
  for (const Record& r : w.rec)
    if (r.kind == 0x0214 || r.kind == 0x0213) {
      points.push_back(r.word(wmf, 1));
      points.push_back(r.word(wmf, 0));
    }
  EXPECT_EQ(points, (std::vector<std::uint32_t>{567, 1134, 6236, 1134}));
  EXPECT_EQ(w.rec[2].word(wmf, 0), 11900u + 20);  // window extent: the page and 20 units
  EXPECT_EQ(w.rec[2].word(wmf, 1), 16832u + 20);

  const std::string emf = plot("EMF", [] {}, [] { line(100, 200, 1100, 200); });
  const Walk e = walk_emf(emf);
  ASSERT_TRUE(e.ok()) << e.error;
  EXPECT_EQ(e.rec[1].kind, 39u);  // AUTO leaves the EMF page unpainted: the white brush comes first
  EXPECT_EQ(le32(emf, 16), 315u);  // bounds right: 1100 x 0.2868
  EXPECT_EQ(le32(emf, 20), 57u);
}

TEST_F(WmfPlot, ALargePageSwitchesWmfToPlotUnits) {
  const std::string wmf = plot("WMF", [] {
    page(6000, 4000);  // 34016 x 22677 WMF units would not fit 16 bits
    wmfmod("PLAC", "FORM");
  }, [] { line(6000, 4000, 0, 0); });
  const Walk w = walk_wmf(wmf);
  ASSERT_TRUE(w.ok()) << w.error;
  const auto nx = static_cast<std::uint32_t>(plk::qqgglb()->nxres), ny = static_cast<std::uint32_t>(plk::qqgglb()->nyres);
  EXPECT_GT(nx, 5990u);
  EXPECT_EQ(le16(wmf, 10), nx);  // placeable header: the page in plot units, 254 per inch
  EXPECT_EQ(le16(wmf, 12), ny);
  EXPECT_EQ(le16(wmf, 14), 254u);
  EXPECT_EQ(w.rec[2].word(wmf, 0), ny + 20);
  EXPECT_EQ(w.rec[2].word(wmf, 1), nx + 20);
}

TEST_F(WmfPlot, EmfBackgroundUnlessTheModeKeepsThePage) {
  const std::string emf = plot("EMF", [] { scrmod("NOER"); }, [] {});
  const Walk e = walk_emf(emf);
  ASSERT_TRUE(e.ok()) << e.error;
  const std::vector<std::uint32_t> want = {1, 39, 37, 39, 37, 76, 37, 40};
  const std::vector<std::uint32_t> kinds = e.kinds();
  ASSERT_GE(kinds.size(), want.size());
  EXPECT_EQ(std::vector<std::uint32_t>(kinds.begin(), kinds.begin() + 8), want);
  const Record& blt = e.rec[5];
  EXPECT_EQ(blt.field(emf, 6), 852u + 1);  // the whole page and one unit, in black
  EXPECT_EQ(le32(emf, e.rec[3].at + 16), 0u);
}

TEST_F(WmfPlot, WriteErrorsEndInWarning36) {
  // Every vector device: the file is replaced by one on a full disk while the plot runs.
  for (const char* device : {"CGM", "HPGL", "JAVA", "IPE", "WMF", "EMF"}) {
    plk::test::CaptureStdout out;
    filmod("DELE");
    metafl(device);
    plkini();
    G_PLAKOR* g = plk::qqgglb();
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    if (auto* s = static_cast<WmfState*>(g->pwmfst)) {
      std::fclose(s->mfile);
      s->mfile = full;
    } else {
      std::fclose(g->nub);
      g->nub = full;
    }
    for (int i = 0; i < 200; ++i) line(10 * i, 100, 10 * i + 5, 1000);
    plkfin();
    const std::string text = out.text();
    EXPECT_NE(text.find("Warning 36: File error in plkfin!"), std::string::npos) << device << "\n" << text;
  }
}

}  // namespace
