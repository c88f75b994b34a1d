// An sfnt font file taken apart into its tables, for tests that damage real fonts: tables are
// dropped, cut, renamed or patched, and the file is written again (directory first, tables
// 4-byte aligned, checksums left 0: no reader of ours looks at them).
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plk::test {

using Bytes = std::vector<std::uint8_t>;

// Big-endian, as sfnt files are: bytes 01 02 give 258. The checked at() throws std::out_of_range
// past the end, so a read from a cut table ends in an exception.
inline std::uint16_t be16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) << 8 | b.at(at + 1));
}
inline std::uint32_t be32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(be16(b, at)) << 16 | be16(b, at + 2);
}
// Only the low 16 bits are stored: 0x12345 is written as 23 45.
inline void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b.at(at) = static_cast<std::uint8_t>(v >> 8);
  b.at(at + 1) = static_cast<std::uint8_t>(v);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v >> 16);
  put16(b, at + 2, v & 0xFFFF);
}

// A file that cannot be opened gives an empty result, not an error.
inline Bytes read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void write_bytes(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                              static_cast<std::streamsize>(b.size()));
}

// Holds tables in directory order without their file offsets, so an edit may change any table's
// size; bytes() works out the offsets afresh.
struct SfntImage {
  struct Table {
    std::string tag;
    Bytes data;
  };
  std::uint32_t version = 0x00010000;
  std::vector<Table> tables;

  static SfntImage parse(const Bytes& file) {
    SfntImage s;
    s.version = be32(file, 0);
    const int n = be16(file, 4);
    for (int i = 0; i < n; ++i) {
      // Directory records of 16 bytes follow the 12-byte header, so record 2 starts at byte 44.
      // The checksum at e + 4 is not kept.
      const std::size_t e = 12 + 16 * static_cast<std::size_t>(i);
      const std::uint32_t off = be32(file, e + 8), len = be32(file, e + 12);
      s.tables.push_back({std::string(file.begin() + e, file.begin() + e + 4),
                          Bytes(file.begin() + off, file.begin() + off + len)});
    }
    return s;
  }

  // Gives the first table of that tag. The pointer goes stale once tables are added or dropped.
  Table* find(const std::string& tag) {
    for (Table& t : tables)
      if (t.tag == tag) return &t;
    return nullptr;
  }
  // The tag must be present, since the result of find() is dereferenced directly.
  Bytes& operator[](const std::string& tag) { return find(tag)->data; }
  // Removes every table of that tag; an absent tag changes nothing.
  void drop(const std::string& tag) {
    std::erase_if(tables, [&](const Table& t) { return t.tag == tag; });
  }

  Bytes bytes() const {
    // The directory gets its full size first, because the table offsets written below count from
    // the start of the file.
    Bytes out(12 + 16 * tables.size(), 0);
    put32(out, 0, version);
    put16(out, 4, static_cast<std::uint32_t>(tables.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
      const std::size_t e = 12 + 16 * i;
      // Tags are brought to exactly four characters: shorter ones are filled with blanks, longer
      // ones cut.
      for (int k = 0; k < 4; ++k) out[e + k] = static_cast<std::uint8_t>(k < static_cast<int>(tables[i].tag.size()) ? tables[i].tag[k] : ' ');
      // Must come before the append, while the size of the output is still this table's offset.
      // With two tables the first starts at 12 + 32 = 44; if it has 5 bytes it ends at 49, is
      // padded to 52, and the second starts there. The recorded length stays 5.
      put32(out, e + 8, static_cast<std::uint32_t>(out.size()));
      put32(out, e + 12, static_cast<std::uint32_t>(tables[i].data.size()));
      out.insert(out.end(), tables[i].data.begin(), tables[i].data.end());
      out.resize((out.size() + 3) & ~std::size_t{3}, 0);
    }
    return out;
  }

  // The byte range of glyph `glyph` in the glyf table, from loca and head's loca form.
  std::pair<std::size_t, std::size_t> glyph_range(int glyph) {
    const bool long_form = be16((*this)["head"], 50) != 0;
    const Bytes& loca = (*this)["loca"];
    const std::size_t g = static_cast<std::size_t>(glyph);
    if (long_form) return {be32(loca, 4 * g), be32(loca, 4 * g + 4)};
    // The short form stores half the byte offset, so an entry of 150 means byte 300. The end is
    // the next glyph's entry; equal entries mean an empty glyph.
    return {2 * std::size_t{be16(loca, 2 * g)}, 2 * std::size_t{be16(loca, 2 * g + 2)}};
  }
  // Moves the start of this glyph and with it the end of the one before, as both share the entry.
  // In the short form an odd offset loses its last bit: 301 is stored as 150 and reads back as
  // 300.
  void set_loca(int glyph, std::uint32_t offset) {
    const bool long_form = be16((*this)["head"], 50) != 0;
    Bytes& loca = (*this)["loca"];
    if (long_form)
      put32(loca, 4 * static_cast<std::size_t>(glyph), offset);
    else
      put16(loca, 2 * static_cast<std::size_t>(glyph), offset / 2);
  }
};

}  // namespace plk::test
