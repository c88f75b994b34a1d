// The image readers against PIL: every file of the corpus (PNG of every colour type and depth,
// interlaced or not, with alpha or tRNS; BMP of 1 to 32 bits, RLE8 and RLE4, top-down; GIF
// interlaced, transparent, animated, with commas in a comment; TIFF in strips and tiles, LZW,
// PackBits, predictor, both byte orders, 8, 16 and float samples) decoded into the image store
// must give PIL's pixels exactly, and the five-band TIFF the samples it was written with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "generated/bodies/image_files.hpp"
#include "images/file_type.hpp"
#include "images/image_readers.hpp"
#include "images/image_store.hpp"
#include "images/reader_corpus.hpp"

namespace {

using plk::test::CorpusFile;
using plk::test::ReaderCorpus;

// Decodes each corpus file and compares the result with reference bytes stored beside it under the
// added endings .rgb, .a and .u16. Three routes are covered: type check and read into the record's
// image store, ldimg into a caller's array, and qqpltif for the five-band files, which the other
// two skip. Both array routes are called twice, first with a null array to learn the needed
// length, then with an array of that length. The store belongs to the record, so the test that
// fills it releases it after each file.
G_PLAKOR* record() { return plk::jqqlev(0, 3, "test"); }

// A kind without a line of its own counts as an ordinary TIFF, so a new kind in the corpus needs a
// case here.
int expected_type(const std::string& kind) {
  if (kind == "bmp") return plk::kFileBmp;
  if (kind == "gif") return plk::kFileGif;
  if (kind == "png") return plk::kFilePng;
  if (kind == "bands") return plk::kFileTiffBands;
  return plk::kFileTiff;
}

// The first pixel where two planes differ, as a message; empty when they are equal.
std::string first_difference(const unsigned char* got, const std::vector<unsigned char>& want, int w, int channels) {
  // The length comes from the reference alone, so the decoded plane must hold at least that many
  // bytes.
  for (std::size_t i = 0; i < want.size(); ++i)
    if (got[i] != want[i]) {
      // For width 4 and 3 channels, byte 17 belongs to pixel 17 / 3 = 5, which is (1, 1), and to
      // channel 17 % 3 = 2.
      const std::size_t p = i / static_cast<std::size_t>(channels);
      return "pixel (" + std::to_string(p % static_cast<std::size_t>(w)) + ", " + std::to_string(p / static_cast<std::size_t>(w)) +
             ") channel " + std::to_string(i % static_cast<std::size_t>(channels)) + ": " + std::to_string(got[i]) + " instead of " +
             std::to_string(want[i]);
    }
  return "";
}

TEST(ImageReaders, EveryCorpusFileDecodesToPilsPixels) {
  ASSERT_FALSE(ReaderCorpus::folder().empty()) << "the corpus generator failed";
  const auto files = ReaderCorpus::files();
  // Without a minimum count, an empty or broken file list would let the loop pass with nothing
  // tested.
  ASSERT_GT(files.size(), 50u);
  G_PLAKOR* g = record();
  for (const CorpusFile& f : files) {
    if (f.kind == "bands") continue;
    SCOPED_TRACE(f.name + " (" + f.info + ")");
    const std::string path = ReaderCorpus::path(f.name);
    int w = 0, h = 0;
    const int type = plk::qqchkfil(g, path.c_str(), &w, &h);
    EXPECT_EQ(type, expected_type(f.kind));
    EXPECT_EQ(w, f.width);
    EXPECT_EQ(h, f.height);
    // The clip area is set to the size just reported, so the whole picture is wanted.
    plk::ReaderTarget t;
    t.clipw = w;
    t.cliph = h;
    ASSERT_EQ(plk::read_image(g, type, path.c_str(), t), plk::kReadOk);
    const plk::ImageStore* s = plk::image_store(g);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->imgwid, f.width);
    ASSERT_EQ(s->imghgt, f.height);
    EXPECT_EQ(first_difference(s->imgrgb, plk::test::file_bytes(path + ".rgb"), f.width, 3), "");
    if (f.alpha) {
      ASSERT_TRUE(s->imgalf);
      EXPECT_EQ(first_difference(s->imgalf, plk::test::file_bytes(path + ".a"), f.width, 1), "");
    }
    // The store and its planes must not be used after this; the next file starts with none.
    plk::store_release(g);
  }
}

TEST(ImageReaders, ThePngCorpusHoldsEveryColourTypeAndDepth) {
  std::set<std::string> have;
  for (const CorpusFile& f : ReaderCorpus::files())
    if (f.kind == "png") have.insert(f.info);
  // The entries ending in i0 are the 15 pairs of colour type and bit depth that PNG allows; those
  // ending in i1 are a sample of interlaced ones.
  for (const char* need : {"c0d1i0", "c0d2i0", "c0d4i0", "c0d8i0", "c0d16i0", "c2d8i0", "c2d16i0", "c3d1i0", "c3d2i0",
                           "c3d4i0", "c3d8i0", "c4d8i0", "c4d16i0", "c6d8i0", "c6d16i0", "c2d8i1", "c6d8i1", "c0d1i1",
                           "c3d8i1", "c2d16i1"})
    EXPECT_TRUE(have.count(need)) << need;
}

// ldimg decodes straight into the caller's array: every corpus file in every arrangement gives
// PIL's pixels, whatever the array held before.
TEST(ImageReaders, LdimgGivesPilsPixelsInEveryArrangement) {
  G_PLAKOR* g = record();
  for (const CorpusFile& f : ReaderCorpus::files()) {
    if (f.kind == "bands") continue;
    SCOPED_TRACE(f.name + " (" + f.info + ")");
    const std::string path = ReaderCorpus::path(f.name);
    const auto rgb = plk::test::file_bytes(path + ".rgb");
    const std::size_t pixels = static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height);
    ASSERT_EQ(rgb.size(), 3 * pixels);
    for (const int nc : {-1, 0, 1, 2, 3}) {
      SCOPED_TRACE("nc " + std::to_string(nc));
      const int need = plk::ldimg(g, path.c_str(), nullptr, 0, nc);
      // Lengths are in shorts. For 15 pixels, nc 0 needs 45 (three planes, one value per short),
      // nc -1 needs 23 (45 bytes packed two to a short, rounded up), and a single channel needs
      // 15.
      ASSERT_EQ(need, nc == 0 ? static_cast<int>(3 * pixels) : nc == -1 ? static_cast<int>((3 * pixels + 1) / 2) : static_cast<int>(pixels));
      // The filler is 30583, far above 255, so an element the reader leaves unwritten fails the
      // range check below.
      std::vector<short> a(static_cast<std::size_t>(need), 0x7777);
      ASSERT_EQ(plk::ldimg(g, path.c_str(), a.data(), need, nc), need);
      if (nc == -1) {
        EXPECT_EQ(first_difference(reinterpret_cast<const unsigned char*>(a.data()), rgb, f.width, 3), "");
        continue;
      }
      // Planar samples are put back into pixel order here, so that a difference is reported with
      // its true pixel and channel. For nc 1 to 3 the reference channel is nc - 1.
      std::vector<unsigned char> got(nc == 0 ? 3 * pixels : pixels), want(got.size());
      for (std::size_t p = 0; p < pixels; ++p)
        for (int c = 0; c < (nc == 0 ? 3 : 1); ++c) {
          const std::size_t at = nc == 0 ? c * pixels + p : p;
          ASSERT_GE(a[at], 0);
          ASSERT_LE(a[at], 255);
          got[nc == 0 ? 3 * p + c : p] = static_cast<unsigned char>(a[at]);
          want[nc == 0 ? 3 * p + c : p] = rgb[3 * p + (nc == 0 ? c : nc - 1)];
        }
      EXPECT_EQ(first_difference(got.data(), want, f.width, nc == 0 ? 3 : 1), "");
    }
  }
  // ldimg must leave no image store behind on the record.
  EXPECT_EQ(plk::image_store(g), nullptr);
}

// A GIF whose logical screen is larger than its image gives the image at the top left and 0
// elsewhere; one whose screen is smaller gives the image cut to the screen.
TEST(ImageReaders, LdimgOfAGifImageOnAnotherScreenSize) {
  G_PLAKOR* g = record();
  std::vector<CorpusFile> plains;
  for (const CorpusFile& f : ReaderCorpus::files())
    if (f.name == "gif_plain.gif") plains.push_back(f);
  ASSERT_EQ(plains.size(), 1u);
  const CorpusFile* plain = &plains[0];
  const std::string path = ReaderCorpus::path(plain->name);
  const auto rgb = plk::test::file_bytes(path + ".rgb");
  auto file = plk::test::file_bytes(path);
  const int w = plain->width, h = plain->height;
  for (const int grow : {3, -2}) {
    SCOPED_TRACE("screen " + std::to_string(grow) + " pixels larger");
    const int sw = w + grow, sh = h + grow;
    // Bytes 6 to 9 of a GIF hold the logical screen's width and height, low byte first. Only these
    // change; the image's own size and data stay as they were.
    file[6] = static_cast<unsigned char>(sw & 0xFF), file[7] = static_cast<unsigned char>(sw >> 8);
    file[8] = static_cast<unsigned char>(sh & 0xFF), file[9] = static_cast<unsigned char>(sh >> 8);
    const std::string screen = path + ".screen.gif";
    std::FILE* out = std::fopen(screen.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    for (const int nc : {-1, 0, 2}) {
      SCOPED_TRACE("nc " + std::to_string(nc));
      const int need = plk::ldimg(g, screen.c_str(), nullptr, 0, nc);
      const std::size_t n = static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh);
      ASSERT_EQ(need, nc == 0 ? static_cast<int>(3 * n) : nc == -1 ? static_cast<int>((3 * n + 1) / 2) : static_cast<int>(n));
      // The filler also proves that the area outside the image is really written with 0.
      std::vector<short> a(static_cast<std::size_t>(need), 0x7777);
      ASSERT_EQ(plk::ldimg(g, screen.c_str(), a.data(), need, nc), need);
      const auto* bytes = reinterpret_cast<const unsigned char*>(a.data());
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
          for (int c = 0; c < 3; ++c) {
            // nc 2 returns green alone, so the other two channels have nothing to compare.
            if (nc == 2 && c != 1) continue;
            const bool inside = x < w && y < h;
            const int want = inside ? rgb[3 * (static_cast<std::size_t>(y) * w + x) + c] : 0;
            const std::size_t k = static_cast<std::size_t>(y) * sw + x;
            // The same pixel k lies at byte 3k + c when packed, at c * n + k in planes, and at k
            // in a single channel.
            const int got = nc == -1 ? bytes[3 * k + c] : nc == 0 ? a[c * n + k] : a[k];
            ASSERT_EQ(got, want) << "pixel (" << x << ", " << y << ") channel " << c;
          }
    }
  }
}

// The five bands of the tiffcp files in every arrangement of the sample array reader.
TEST(ImageReaders, FiveBandTiffSamplesInEveryArrangement) {
  for (const CorpusFile& f : ReaderCorpus::files()) {
    if (f.kind != "bands") continue;
    SCOPED_TRACE(f.name);
    const std::string path = ReaderCorpus::path(f.name);
    const auto raw = plk::test::file_bytes(path + ".u16");
    const std::size_t pixels = static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height);
    ASSERT_EQ(raw.size(), pixels * 10);
    // A pixel is five 16-bit samples, 10 bytes, each with its low byte first.
    auto band = [&](std::size_t p, int b) { return static_cast<std::uint16_t>(raw[10 * p + 2 * b] | raw[10 * p + 2 * b + 1] << 8); };
    for (int mode = -1; mode <= 5; ++mode) {
      SCOPED_TRACE("mode " + std::to_string(mode));
      const int need = plk::qqpltif(path.c_str(), nullptr, 0, mode);
      ASSERT_GT(need, 0);
      // The array has the full length but is declared one short, so the refusal must come from the
      // length passed in.
      EXPECT_EQ(plk::qqpltif(path.c_str(), std::vector<std::int16_t>(need).data(), need - 1, mode), plk::kReadTiffData);
      std::vector<std::int16_t> a(static_cast<std::size_t>(need), 0);
      ASSERT_EQ(plk::qqpltif(path.c_str(), a.data(), need, mode), need);
      const auto* bytes = reinterpret_cast<const unsigned char*>(a.data());
      // Equal strips: the planes of mode 0 hold exactly the pixels.
      const std::size_t planes = static_cast<std::size_t>(need) / 5;
      for (std::size_t p = 0; p < pixels; ++p) {
        if (mode == 0) {
          // The plane distance is taken from the returned length, a fifth of it, and not from the
          // pixel count.
          for (int b = 0; b < 5; ++b) ASSERT_EQ(static_cast<std::uint16_t>(a[b * planes + p]), band(p, b)) << p;
        } else if (mode > 0) {
          // Modes 1 to 5 select one band, so mode 1 is band 0.
          ASSERT_EQ(static_cast<std::uint16_t>(a[p]), band(p, mode - 1)) << p;
        } else {
          // Mode -1 packs bytes with the third band first, then the second and first, and keeps
          // only the high byte of each sample: 0x1234 becomes 0x12.
          ASSERT_EQ(bytes[3 * p], band(p, 2) >> 8);
          ASSERT_EQ(bytes[3 * p + 1], band(p, 1) >> 8);
          ASSERT_EQ(bytes[3 * p + 2], band(p, 0) >> 8);
        }
      }
    }
  }
}

}  // namespace
