// The icon reader: bit counts, the palette, the mask and the alpha over white, checked against
// ImageMagick's reading of the same files where it reads them; short and corrupt files give their
// codes and no picture.
#include "images/ico_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ico_builder.hpp"
#include "support/rgb_image.hpp"

namespace {

using plk::test::IcoSpec;
using plk::test::make_ico;

// Builds icon files in memory from a specification, decodes them, and compares sizes, whole
// colours and return codes. The first test writes the same bytes to disk and takes its reference
// from the external convert program, so it fails where that is not installed. The second uses
// colours worked out by hand, and the third damages a good file byte by byte or by length and
// expects an error code. Pixels go into the specification as functions of x and y and come back as
// the plain colour triple declared here.
struct Px {
  int r, g, b;
  bool operator==(const Px&) const = default;
};
// Rows are packed with no padding, 3 bytes a pixel: in a picture 20 wide, pixel (2, 1) starts at
// (20 + 2) * 3 = 66. There is no bounds check, so callers assert the decode and the size first.
Px at(const plk::IconPicture& p, int x, int y) {
  const unsigned char* c = p.rgb.data() + (static_cast<std::size_t>(y) * p.width + x) * 3;
  return {c[0], c[1], c[2]};
}

int decode(const std::vector<unsigned char>& bytes, plk::IconPicture* p) {
  return plk::decode_ico(plk::ByteReader(bytes.data(), bytes.size()), p);
}

// Gives palette indices 0 to 3, shifted by two from one row to the next, so swapped or upside-down
// rows show up.
std::uint32_t stripes(int x, int y) { return static_cast<std::uint32_t>((x + 2 * y) % 4); }
// Opaque colours with red from x and green from y. The channels stay apart only up to x = 6 (240)
// and y = 5 (250); beyond that the products spill into the next byte, so larger pictures must not
// rely on these as exact colours.
std::uint32_t colours(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 40) << 16 | static_cast<std::uint32_t>(y * 50) << 8 | 0x33; }
bool diagonal(int x, int y) { return x == y; }

// The picture as ImageMagick reads the file (to PPM). The file's name holds the process's id: the
// two precisions' test programs run this at the same time.
bool magick(const std::vector<unsigned char>& bytes, const char* name, plk::test::RgbImage* img, std::string* why) {
  const std::string file = ::testing::TempDir() + "icon_" + std::to_string(getpid()) + "_" + name + ".ico";
  const std::string ppm = file + ".ppm";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before convert opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The ico: prefix fixes the input format, and -depth 8 asks for samples of one byte.
  if (std::system(("convert 'ico:" + file + "' -depth 8 ppm:'" + ppm + "' 2>/dev/null").c_str()) != 0) {
    *why = "convert failed for " + file;
    return false;
  }
  return plk::test::read_ppm(ppm, img, why);
}

TEST(IconReader, PicturesAsAnIndependentReaderSeesThem) {
  // The rows of the first four cases do not end on a 4-byte boundary (20 pixels of 1 bit take 3
  // bytes, 7 of 8 bits take 7), so a reader that forgets the row padding of the format gets the
  // second row wrong.
  struct Case {
    const char* name;
    IcoSpec spec;
  } cases[] = {
      {"bits1", {.width = 20, .height = 3, .bits = 1, .palette = {0x000000, 0xFFFFFF}, .pixel = stripes, .mask = true}},
      {"bits4", {.width = 5, .height = 4, .bits = 4, .palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080}, .pixel = stripes, .mask = true}},
      {"bits8", {.width = 7, .height = 2, .bits = 8, .palette = {0x102030, 0x405060, 0x708090, 0xA0B0C0}, .pixel = stripes, .mask = true}},
      {"bits24", {.width = 3, .height = 5, .bits = 24, .pixel = colours, .mask = true}},
      {"bits32", {.width = 6, .height = 4, .bits = 32, .pixel = colours, .mask = true}},
  };
  for (const Case& c : cases) {
    const std::vector<unsigned char> bytes = make_ico(c.spec);
    plk::IconPicture p;
    ASSERT_EQ(decode(bytes, &p), plk::kIconOk) << c.name;
    ASSERT_EQ(p.width, c.spec.width) << c.name;
    ASSERT_EQ(p.height, c.spec.height) << c.name;
    plk::test::RgbImage ref;
    std::string why;
    ASSERT_TRUE(magick(bytes, c.name, &ref, &why)) << why;
    ASSERT_EQ(ref.width, p.width) << c.name;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const plk::test::Rgb r = ref.at(x, y);
        EXPECT_EQ(at(p, x, y), (Px{r.r, r.g, r.b})) << c.name << " at " << x << ", " << y;
      }
  }
}

// One picture object serves all four decodes, with widths 3, 8, 256 and 2, so each decode must
// replace the size and pixels left by the one before.
TEST(IconReader, AlphaMaskAndSizes) {
  // 32 bits: alpha 0 is white, 255 the colour, 128 half way to white.
  static const std::uint32_t kReds[] = {0x00FF0000u, 0xFFFF0000u, 0x80FF0000u};
  IcoSpec alpha{.width = 3, .height = 1, .bits = 32, .pixel = [](int x, int) { return kReds[x]; }};
  plk::IconPicture p;
  ASSERT_EQ(decode(make_ico(alpha), &p), plk::kIconOk);
  EXPECT_EQ(at(p, 0, 0), (Px{255, 255, 255}));
  EXPECT_EQ(at(p, 1, 0), (Px{255, 0, 0}));
  // White's share is 255 * (1 - 128 / 255) = 127, which is all that green and blue get; red adds
  // its own 128 and is 255 again.
  EXPECT_EQ(at(p, 2, 0), (Px{255, 127, 127}));
  // 4 bits with a mask: the masked pixels come out white.
  IcoSpec masked{.width = 8, .height = 8, .bits = 4, .palette = {0x000000, 0x0000FF}, .pixel = [](int, int) { return 1u; },
                 .mask = true, .masked = diagonal};
  ASSERT_EQ(decode(make_ico(masked), &p), plk::kIconOk);
  EXPECT_EQ(at(p, 3, 3), (Px{255, 255, 255}));
  // The neighbour in the same mask row keeps its colour, so the mask is applied per pixel.
  EXPECT_EQ(at(p, 4, 3), (Px{0, 0, 255}));
  // Width and height 0 in the directory are 256.
  IcoSpec big{.width = 256, .height = 256, .bits = 8, .palette = {0x00FF00}};
  ASSERT_EQ(decode(make_ico(big), &p), plk::kIconOk);
  EXPECT_EQ(p.width, 256);
  EXPECT_EQ(p.height, 256);
  EXPECT_EQ(at(p, 255, 255), (Px{0, 255, 0}));
  // An index past the palette stays black.
  IcoSpec past{.width = 2, .height = 1, .bits = 8, .palette = {0xFFFFFF}, .pixel = [](int x, int) { return static_cast<std::uint32_t>(x * 9); }};
  ASSERT_EQ(decode(make_ico(past), &p), plk::kIconOk);
  EXPECT_EQ(at(p, 0, 0), (Px{255, 255, 255}));
  // Pixel 1 has index 1 * 9 = 9, while the palette holds one entry.
  EXPECT_EQ(at(p, 1, 0), (Px{0, 0, 0}));
}

TEST(IconReader, ShortAndCorruptFilesGiveTheirCodes) {
  // The cuts below rely on this layout: 6 bytes of header and 16 of directory, a 40-byte image
  // header at 22, 16 rows of 48 bytes, then 16 mask rows of 4. Cutting 10 bytes therefore hits
  // only the mask, and cutting 200 takes all 64 mask bytes and 136 bytes of the rows.
  const std::vector<unsigned char> good = make_ico({.width = 16, .height = 16, .bits = 24, .pixel = colours, .mask = true});
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int code;
  } cases[] = {
      {"empty", {}, plk::kIconNotIco},
      {"header only", {0, 0, 1, 0}, plk::kIconNotIco},
      {"a cursor file", make_ico({.type = 2}), plk::kIconNotIco},
      {"no images", make_ico({.count = 0}), plk::kIconNoImages},
      {"directory cut", std::vector<unsigned char>(good.begin(), good.begin() + 15), plk::kIconNotIco},
      {"image header cut", std::vector<unsigned char>(good.begin(), good.begin() + 40), plk::kIconNotIco},
      {"rows cut", std::vector<unsigned char>(good.begin(), good.end() - 200), plk::kIconNotIco},
      {"mask cut", std::vector<unsigned char>(good.begin(), good.end() - 10), plk::kIconNotIco},
  };
  for (const Case& c : cases) {
    plk::IconPicture p;
    EXPECT_EQ(decode(c.bytes, &p), c.code) << c.what;
  }
  // An offset or palette count far past the file, and a row width of 2^31 - 1.
  std::vector<unsigned char> far = good;
  // Bytes 18 to 21 are the image offset in the directory entry, here 0xFFFFFFFF.
  far[18] = far[19] = far[20] = far[21] = 0xFF;
  std::vector<unsigned char> palette = make_ico({.width = 2, .height = 2, .bits = 8, .palette = {1}});
  palette[22 + 32] = palette[22 + 33] = palette[22 + 34] = palette[22 + 35] = 0xFF;
  std::vector<unsigned char> wide = good;
  // The low byte comes first, so this width is 0x7FFFFFFF; multiplied by 24 bits it no longer fits
  // in 32 bits.
  wide[22 + 4] = wide[22 + 5] = wide[22 + 6] = 0xFF, wide[22 + 7] = 0x7F;
  for (const auto* bytes : {&far, &palette, &wide}) {
    plk::IconPicture p;
    EXPECT_EQ(decode(*bytes, &p), plk::kIconNotIco);
  }
  plk::IconPicture p;
  EXPECT_EQ(plk::load_ico("no/such/icon.ico", &p), plk::kIconOpenFailed);
}

}  // namespace
