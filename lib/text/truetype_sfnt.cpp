// The sfnt file reader: the table directory, the head, maxp, loca and glyf tables, and the font
// state's lifetime. The cmap table is read in truetype_cmap.cpp. Every value comes through the
// checked byte reader; a table that lies beyond the file's end or is too short for what is read
// from it refuses the font.
#include <cstring>
#include <new>

#include "core/byte_reader.hpp"
#include "text/truetype.hpp"
#include "text/truetype_tables.hpp"

namespace plk {

namespace {

constexpr std::uint64_t kOffsetTable = 12;  // sfnt version, numTables, search fields
constexpr std::uint64_t kDirEntry = 16;     // tag, checksum, offset, length
constexpr std::uint32_t kHeadSize = 54;
constexpr std::uint32_t kMaxpSize = 32;     // maxp version 1.0, the TrueType outline version
// The largest table held in memory: far above any real font's glyf table, low enough that a
// forged length cannot ask for the whole address space.
constexpr std::uint64_t kTableMax = std::uint64_t{256} << 20;

struct TableEntry {
  bool present = false;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

int status_of(ReadResult r) {
  return r == ReadResult::ok ? kTtfOk : r == ReadResult::no_memory ? kTtfNoMemory : kTtfReadError;
}

// The table directory: the entries of the five tables the reader uses (a later duplicate
// replaces an earlier one). Checksums and the sfnt version are not checked.
int read_directory(const ByteFile& file, TableEntry tables[6]) {
  unsigned char head[kOffsetTable];
  if (file.read_into(0, head, kOffsetTable) != ReadResult::ok) return kTtfReadError;
  ByteReader r(head, kOffsetTable);
  r.skip(4);
  const std::uint16_t ntables = r.u16();
  OwnedBuffer<unsigned char> dir;
  const int st = status_of(file.read_new(kOffsetTable, kDirEntry * ntables, kTableMax, &dir));
  if (st != kTtfOk) return st;
  ByteReader d(dir.data(), kDirEntry * ntables);
  for (int i = 0; i < ntables; ++i) {
    const unsigned char* tag = d.take(4);
    d.skip(4);  // checksum
    const std::uint32_t offset = d.u32();
    const std::uint32_t length = d.u32();
    for (int t = kTtfCmap; t <= kTtfGlyf; ++t) {
      if (tag && std::memcmp(tag, ttf_table_name(t), 4) == 0) tables[t] = {true, offset, length};
    }
  }
  return kTtfOk;
}

// qqttftbl: one table, whole, into a new buffer.
int qqttftbl(const TableEntry& t, const ByteFile& file, OwnedBuffer<unsigned char>* out) {
  return status_of(file.read_new(t.offset, t.length, kTableMax, out));
}

ByteReader reader_of(const OwnedBuffer<unsigned char>& table) { return ByteReader(table.data(), table.size()); }

// The numGlyphs + 1 glyph offsets, in the form head's indexToLocFormat names.
int read_loca(TtfFont* f, ByteReader r) {
  const std::uint64_t n = std::uint64_t{f->glyph_count} + 1;
  if (f->long_offsets == 0) {
    if (!r.has(2 * n)) return kTtfBadTableSize + kTtfLoca;
    if (!f->loca_short.allocate(n)) return kTtfNoMemory;
    for (std::uint64_t i = 0; i < n; ++i) f->loca_short[i] = r.u16();
  } else {
    if (!r.has(4 * n)) return kTtfBadTableSize + kTtfLoca;
    if (!f->loca_long.allocate(n)) return kTtfNoMemory;
    for (std::uint64_t i = 0; i < n; ++i) f->loca_long[i] = r.u32();
  }
  return kTtfOk;
}

// The capital "A" sets the scale: its yMax (the int16 at byte 8 of its glyph header) becomes the
// reference height. A font whose "A" has no outline, or one whose top is at or below the base
// line, has no usable scale and is refused.
int read_reference_height(TtfFont* f) {
  int glyph = 0;
  if (ttf_cmap_glyph(*f, 'A', &glyph) != kTtfOk) return kTtfReadError;
  ByteReader r;
  const int st = ttf_glyph_bytes(*f, glyph, &r);
  if (st != kTtfOk) return kTtfReadError;
  if (r.size() == 0) return kTtfBadTableSize + kTtfGlyf;
  r.skip(8);
  const std::int16_t ymax = r.i16();
  if (!r.ok()) return kTtfReadError;
  if (ymax <= 0) return kTtfBadTableSize + kTtfGlyf;
  f->reference_height = ymax;
  return kTtfOk;
}

}  // namespace

const char* ttf_table_name(int table) {
  static const char* const kNames[] = {"", "cmap", "loca", "head", "maxp", "glyf"};
  return table >= kTtfCmap && table <= kTtfGlyf ? kNames[table] : "";
}

void ttf_free(TtfFont* f) { delete f; }

void qqttf3(G_PLAKOR* g) {
  ttf_free(static_cast<TtfFont*>(g->pttfst));
  g->pttfst = nullptr;
}

int ttf_read(std::FILE* fp, int byte_order, TtfFont** out) {
  *out = nullptr;
  ByteFile file;
  if (!file.attach(fp)) return kTtfReadError;
  auto* f = new (std::nothrow) TtfFont{};
  if (!f) return kTtfNoMemory;
  f->swap = byte_order == 1 ? 1 : 0;

  int st = [&] {
    TableEntry tables[6];
    int s = read_directory(file, tables);
    if (s != kTtfOk) return s;
    // Presence and sizes, in this order; a later failing check replaces the status of an
    // earlier one, so the last problem found is the one reported.
    for (int t = kTtfCmap; t <= kTtfGlyf; ++t)
      if (!tables[t].present) s = kTtfMissingTable + t;
    if (tables[kTtfHead].present && tables[kTtfHead].length != kHeadSize) s = kTtfBadTableSize + kTtfHead;
    if (tables[kTtfMaxp].present && tables[kTtfMaxp].length != kMaxpSize) s = kTtfBadTableSize + kTtfMaxp;
    if (s != kTtfOk) return s;

    OwnedBuffer<unsigned char> head, maxp;
    if ((s = qqttftbl(tables[kTtfHead], file, &head)) != kTtfOk) return s;
    if ((s = qqttftbl(tables[kTtfMaxp], file, &maxp)) != kTtfOk) return s;
    ByteReader h = reader_of(head), m = reader_of(maxp);
    h.seek(50);
    f->long_offsets = h.i16();
    m.seek(4);
    f->glyph_count = m.u16();
    if (!h.ok() || !m.ok()) return kTtfReadError;

    {
      OwnedBuffer<unsigned char> loca;
      if ((s = qqttftbl(tables[kTtfLoca], file, &loca)) != kTtfOk) return s;
      if ((s = read_loca(f, reader_of(loca))) != kTtfOk) return s;
    }
    {
      OwnedBuffer<unsigned char> cmap;
      if ((s = qqttftbl(tables[kTtfCmap], file, &cmap)) != kTtfOk) return s;
      if ((s = qqttfmap(f, reader_of(cmap))) != kTtfOk) return s;
    }
    if ((s = qqttftbl(tables[kTtfGlyf], file, &f->glyph_data)) != kTtfOk) return s;
    f->glyph_bytes = tables[kTtfGlyf].length;
    return read_reference_height(f);
  }();

  if (st != kTtfOk) {
    ttf_free(f);
    return st;
  }
  *out = f;
  return kTtfOk;
}

void qqttf1(G_PLAKOR* g, const char* path, int byte_order, int* status) {
  std::FILE* fp = path ? std::fopen(path, "rb") : nullptr;
  if (!fp) {
    *status = kTtfNoFile;
    return;
  }
  TtfFont* f = nullptr;
  *status = ttf_read(fp, byte_order, &f);
  std::fclose(fp);
  if (*status != kTtfOk) return;
  qqttf3(g);  // the previous font goes only now that the new one is complete
  g->pttfst = f;
}

}  // namespace plk
