// The BDF reader. A font file is outside data: it is read whole through the checked file reader,
// split into lines of at most 512 characters, and every count, size and row is held to what the
// file itself can hold, so that no line, count or bitmap leads past the bytes read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/byte_reader.hpp"
#include "core/number_text.hpp"
#include "text/bdf_font.hpp"

namespace plk {

namespace {

constexpr std::size_t kLine = 512;          // characters of a line kept
constexpr std::size_t kBitmap = 1023;       // characters of a glyph's bitmap text
constexpr std::uint64_t kMaxFile = 64u << 20;  // a bitmap font file larger than this is refused
constexpr std::size_t kMinGlyph = 8;        // bytes a glyph takes at least ("ENDCHAR\n")

bool starts(const char* line, const char* key) { return std::strncmp(line, key, std::strlen(key)) == 0; }

// The keywords of a glyph: a line that begins with none of them is a bitmap row while collecting.
bool keyword(const char* line) {
  static const char* const kKeys[] = {"COMMENT", "STARTFONT", "FONT ", "SIZE ", "FONTBOUNDINGBOX", "CHARS ",
                                      "BITMAP", "ENDCHAR", "ENCODING ", "DWIDTH ", "BBX "};
  for (const char* k : kKeys)
    if (starts(line, k)) return true;
  return false;
}

class Parser {
 public:
  Parser(BdfFont* font, std::size_t size) : font_(font), size_(size) {}
  bool line(const char* s);  // false when memory runs out

 private:
  BdfGlyph* current() { return font_->glyphs && cur_ < font_->nglyph ? &font_->glyphs[cur_] : nullptr; }
  // The bitmap collected so far to the end of the font's text, with its NUL; false when the
  // text cannot grow.
  bool keep_bitmap(BdfGlyph* gl);
  void append(const char* s) {
    for (; *s && bitmap_len_ < kBitmap; ++s) bitmap_[bitmap_len_++] = *s;
    if (bitmap_len_ < kBitmap) bitmap_[bitmap_len_++] = '\n';
  }

  BdfFont* font_;
  std::size_t size_;
  std::size_t text_len_ = 0;  // bytes of the font's text in use
  int cur_ = 0;
  bool collecting_ = false;
  char bitmap_[kBitmap + 1] = {};
  std::size_t bitmap_len_ = 0;
};

bool Parser::keep_bitmap(BdfGlyph* gl) {
  const std::size_t need = text_len_ + bitmap_len_ + 1;
  if (need > font_->text.size()) {
    const std::size_t grown = std::max(need, 2 * font_->text.size());
    if (!font_->text.resize(grown) && !font_->text.resize(need)) return false;
  }
  std::memcpy(font_->text.data() + text_len_, bitmap_, bitmap_len_);
  font_->text[text_len_ + bitmap_len_] = '\0';
  gl->bitmap_at = text_len_;
  gl->bitmap = font_->text.data();  // a mark until the text stops moving (bdf_parse)
  text_len_ = need;
  return true;
}

bool Parser::line(const char* s) {
  if (starts(s, "COMMENT") || starts(s, "STARTFONT") || starts(s, "FONT ")) return true;
  if (starts(s, "SIZE ")) {
    font_->point = qqgint(s, 2);
    font_->xres = qqgint(s, 3);
    font_->yres = qqgint(s, 4);
  } else if (starts(s, "FONTBOUNDINGBOX")) {
    font_->fbbw = qqgint(s, 2);
    font_->fbbh = qqgint(s, 3);
    font_->fbbx = qqgint(s, 4);
    font_->fbby = qqgint(s, 5);
  } else if (starts(s, "CHARS ")) {
    if (font_->glyphs) return true;  // one glyph table per font
    long long n = qqgint(s, 2);
    const long long room = static_cast<long long>(size_ / kMinGlyph) + 1;
    if (n < 0) n = 0;
    if (n > room) n = room;
    if (!font_->glyphs.allocate_zeroed(static_cast<std::uint64_t>(n))) return false;
    font_->nglyph = static_cast<int>(n);
  } else if (starts(s, "BITMAP")) {
    collecting_ = true;
    bitmap_len_ = 0;
  } else if (starts(s, "ENDCHAR")) {
    if (BdfGlyph* gl = current()) {
      if (!keep_bitmap(gl)) return false;
      ++cur_;
    }
    collecting_ = false;
    bitmap_len_ = 0;
  } else if (starts(s, "ENCODING ")) {
    if (BdfGlyph* gl = current()) gl->encoding = qqgint(s, 2);
  } else if (starts(s, "DWIDTH ")) {
    if (BdfGlyph* gl = current()) {
      gl->dwx = qqgint(s, 2);
      gl->dwy = qqgint(s, 3);
    }
  } else if (starts(s, "BBX ")) {
    if (BdfGlyph* gl = current()) {
      gl->bbw = qqgint(s, 2);
      gl->bbh = qqgint(s, 3);
      gl->bbx = qqgint(s, 4);
      gl->bby = qqgint(s, 5);
    }
  } else if (collecting_ && !keyword(s)) {
    append(s);
  }
  return true;
}

// The glyphs' bitmaps in the font's text, now that it is complete; the index of the glyphs with
// a bitmap, ordered by encoding and then by their place in the file; false when memory runs out.
bool make_index(BdfFont* font) {
  int n = 0;
  for (int i = 0; font->glyphs && i < font->nglyph; ++i) {
    BdfGlyph& gl = font->glyphs[i];
    if (!gl.bitmap) continue;
    gl.bitmap = font->text.data() + gl.bitmap_at;
    ++n;
  }
  if (!font->index.allocate(static_cast<std::uint64_t>(n))) return false;
  for (int i = 0, k = 0; k < n; ++i)
    if (font->glyphs[i].bitmap) font->index[k++] = i;
  const BdfGlyph* glyphs = font->glyphs.data();
  std::sort(font->index.begin(), font->index.begin() + n, [glyphs](int a, int b) {
    return glyphs[a].encoding != glyphs[b].encoding ? glyphs[a].encoding < glyphs[b].encoding : a < b;
  });
  font->nindex = n;
  return true;
}

}  // namespace

void bdf_free(BdfFont* font) { delete font; }

void bdf_release(WindowLayer* wl) {
  for (int k = 0; k < kBdfSlots; ++k)
    if (wl->ibdfld[k]) bdf_free(wl->pbdfont[k]);
}

const RecordFontsEntry kRecordFonts{bdf_release};

int bdf_parse(const unsigned char* data, std::size_t size, BdfFont** out) {
  *out = nullptr;
  auto* font = new (std::nothrow) BdfFont{};
  if (!font) return 2;
  Parser parser(font, size);
  char line[kLine + 1];
  std::size_t p = 0;
  while (p < size) {
    std::size_t n = 0;
    while (p < size && data[p] != '\n') {
      const char c = static_cast<char>(data[p++]);
      if (c != '\r' && n < kLine) line[n++] = c == '\0' ? ' ' : c;
    }
    if (p < size) ++p;  // the line feed
    line[n] = '\0';
    if (!parser.line(line)) {
      bdf_free(font);
      return 2;
    }
  }
  if (!make_index(font)) {
    bdf_free(font);
    return 2;
  }
  *out = font;
  return 0;
}

int qqgetbdf(WindowLayer* wl, const char* path, BdfFont** font) {
  *font = nullptr;
  std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return 1;
  ByteFile file;
  OwnedBuffer<unsigned char> data;
  int status = 1;
  if (file.attach(f)) {
    const ReadResult r = file.read_new(0, file.size(), kMaxFile, &data);
    status = r == ReadResult::ok ? 0 : r == ReadResult::no_memory ? 2 : 1;
  }
  std::fclose(f);
  if (status != 0) return status;
  status = bdf_parse(data.data(), data.size(), font);
  if (status == 0) wl->pbdfcur = *font;
  return status;
}

const BdfGlyph* bdf_glyph(const BdfFont* font, int encoding) {
  if (!font || !font->glyphs || !font->index) return nullptr;
  const BdfGlyph* glyphs = font->glyphs.data();
  const int* first = font->index.data();
  const int* end = first + font->nindex;
  const int* at = std::lower_bound(first, end, encoding,
                                   [glyphs](int i, int e) { return glyphs[i].encoding < e; });
  return at != end && glyphs[*at].encoding == encoding ? &glyphs[*at] : nullptr;
}

}  // namespace plk
