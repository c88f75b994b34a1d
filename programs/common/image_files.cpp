// Image headers read as outside data: every field through the checked reader, a file that ends
// inside its header reported, never read past.
#include "common/image_files.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/input_files.hpp"
#include "core/byte_reader.hpp"
#include "plakor.h"

namespace utl {

namespace {

constexpr int kTiffEntriesCap = 4096;  // a directory of more entries is no image's
constexpr std::uint32_t kTiffStripsCap = 1u << 24;  // strips beyond this are not checked

enum : int { kBmp = 1, kGif = 2, kTiff = 3, kPng = 4, kRaw = 5 };

// The first n bytes of the file (n at most 80), or a failed reader when it is shorter.
plk::ByteReader head(const plk::ByteFile& file, unsigned char* buf, std::uint64_t n) {
  if (file.read_into(0, buf, n) != plk::ReadResult::ok) return plk::ByteReader(nullptr, 0);
  return plk::ByteReader(buf, n);
}

// Whether the file reaches base + count x size: 0, or kInfoCutData for a file that ends before.
int reaches(const plk::ByteFile& file, std::uint64_t base, std::uint64_t count = 1, std::uint64_t size = 0) {
  if (count > 0 && size > (UINT64_MAX - base) / count) return kInfoCutData;  // beyond any file
  return base + count * size > file.size() ? kInfoCutData : kInfoOk;
}

int read_bmp(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[54];
  plk::ByteReader r = head(file, buf, 2);
  if (!r.has(2) || buf[0] != 'B' || buf[1] != 'M') return kInfoWrongFormat;
  r = head(file, buf, 54);
  if (!r.has(54)) return kInfoCutHeader;
  r.skip(2 + 4 + 4);
  const std::uint32_t offset = r.u32le();
  const std::uint32_t header_size = r.u32le();
  o->imgw = static_cast<std::int32_t>(r.u32le());
  // Rows stored from the top have a negative height; the image is as high either way.
  const std::int64_t height = static_cast<std::int32_t>(r.u32le());
  o->imgh = static_cast<int>(height < 0 ? -height : height);
  o->bmpplanes = r.u16le();
  o->imgbits = r.u16le();
  o->imgcomp = static_cast<int>(r.u32le());
  o->bmpsize = static_cast<int>(r.u32le());
  r.skip(8);
  o->imgncol = static_cast<int>(r.u32le());
  // The pixel data: whole rows of 4-byte multiples when uncompressed, else the stated size.
  if (header_size < 40 || o->imgw <= 0 || o->imgbits < 1 || o->imgbits > 32) return kInfoOk;
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  if (o->imgcomp == 0 || o->imgcomp == 3) {
    const std::uint64_t stride = (static_cast<std::uint64_t>(o->imgw) * static_cast<std::uint64_t>(o->imgbits) + 31) / 32 * 4;
    return reaches(file, offset, rows, stride);
  }
  return reaches(file, std::uint64_t{offset} + static_cast<std::uint32_t>(o->bmpsize));
}

int read_gif(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[13];
  plk::ByteReader r = head(file, buf, 3);
  if (!r.has(3) || std::memcmp(buf, "GIF", 3) != 0) return kInfoWrongFormat;
  r = head(file, buf, 13);
  if (!r.has(13)) return kInfoCutHeader;
  if (std::memcmp(buf + 3, "87a", 3) != 0 && std::memcmp(buf + 3, "89a", 3) != 0)
    PrintMessage(" <<<< Fileversion of GIF file is not 87a!", o->prog);
  r.skip(6);
  o->imgw = r.u16le();
  o->imgh = r.u16le();
  const int flags = r.u8();
  o->imgbits = flags & 7;
  o->imgncol = 1 << (o->imgbits + 1);
  // The blocks after the colour table, each skipped by its lengths, up to the trailer; a file
  // that ends at a block's end after a whole picture lacks only its trailer.
  std::uint64_t at = 13;
  if (flags & 0x80) at += 3 * (std::uint64_t{1} << ((flags & 7) + 1));
  auto byte_at = [&](std::uint64_t p, int* v) {
    unsigned char b;
    if (file.read_into(p, &b, 1) != plk::ReadResult::ok) return false;
    *v = b;
    return true;
  };
  auto sub_blocks = [&]() {
    for (int n = 1; n != 0; at += 1 + static_cast<std::uint64_t>(n))
      if (!byte_at(at, &n)) return false;
    return true;
  };
  bool picture = false;
  for (;;) {
    int b = 0;
    if (!byte_at(at, &b)) return picture && at == file.size() ? kInfoOk : kInfoCutData;
    ++at;
    if (b == 0x3B) return kInfoOk;
    if (b == 0x21) {
      ++at;  // the extension's label
      if (!sub_blocks()) return kInfoCutData;
    } else if (b == 0x2C) {
      unsigned char d[9];
      if (file.read_into(at, d, 9) != plk::ReadResult::ok) return kInfoCutData;
      at += 9;
      if (d[8] & 0x80) at += 3 * (std::uint64_t{1} << ((d[8] & 7) + 1));
      ++at;  // the LZW code size
      if (!sub_blocks()) return kInfoCutData;
      picture = true;
    } else {
      return kInfoOk;  // no block of GIF: what it holds is the image reader's to judge
    }
  }
}

int read_tiff(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[8];
  plk::ByteReader r = head(file, buf, 4);
  if (!r.has(4)) return kInfoWrongFormat;
  const bool little = std::memcmp(buf, "II*\0", 4) == 0;
  if (!little && std::memcmp(buf, "MM\0*", 4) != 0) return kInfoWrongFormat;
  o->tiforder = little ? 1 : 0;
  r = head(file, buf, 8);
  if (!r.has(8)) return kInfoCutHeader;
  r.skip(4);
  const std::uint32_t ifd = little ? r.u32le() : r.u32();
  unsigned char count_bytes[2];
  if (file.read_into(ifd, count_bytes, 2) != plk::ReadResult::ok) return kInfoCutHeader;
  plk::ByteReader c(count_bytes, 2);
  int n = little ? c.u16le() : c.u16();
  if (n > kTiffEntriesCap) n = kTiffEntriesCap;
  // A file without the tags of samples has their defaults: one sample of one bit.
  o->imgbits = 1;
  o->tifspp = 1;
  // The strips (or tiles) and their lengths: tag, type, count and the value field.
  struct Place {
    int type = 0;
    std::uint32_t count = 0;
    unsigned char field[4] = {};
  } places[4];
  unsigned char entry[12];
  for (int i = 0; i < n; ++i) {
    if (file.read_into(std::uint64_t{ifd} + 2 + 12 * static_cast<std::uint64_t>(i), entry, 12) != plk::ReadResult::ok)
      return kInfoCutHeader;
    plk::ByteReader e(entry, 12);
    const int tag = little ? e.u16le() : e.u16();
    const int type = little ? e.u16le() : e.u16();
    const std::uint32_t count = little ? e.u32le() : e.u32();
    // A SHORT value stands in the first word of the value field, a LONG fills all of it; a
    // list longer than the field (the bits of several samples) stands at the field's offset,
    // and its first element is taken.
    const std::uint32_t word = little ? e.u16le() : e.u16();
    e.seek(8);
    const std::uint32_t full = little ? e.u32le() : e.u32();
    int value = static_cast<int>(type == 4 ? full : word);
    if ((type == 3 && count > 2) || (type == 4 && count > 1)) {
      unsigned char first[4];
      const std::uint64_t size = type == 4 ? 4 : 2;
      if (file.read_into(full, first, size) != plk::ReadResult::ok) return kInfoCutHeader;
      plk::ByteReader f(first, size);
      value = static_cast<int>(type == 4 ? (little ? f.u32le() : f.u32()) : (little ? f.u16le() : f.u16()));
    }
    const int place = tag == 273 ? 0 : tag == 279 ? 1 : tag == 324 ? 2 : tag == 325 ? 3 : -1;
    if (place >= 0) {
      places[place].type = type;
      places[place].count = count;
      std::memcpy(places[place].field, entry + 8, 4);
    }
    switch (tag) {
      case 256: o->imgw = value; break;
      case 257: o->imgh = value; break;
      case 258: o->imgbits = value; break;
      case 259: o->imgcomp = value; break;
      case 262: o->tifphoto = value; break;
      case 277: o->tifspp = value; break;
      case 278: o->tifrows = value; break;
      default: break;
    }
  }
  if (o->tifphoto == 2) o->imgbits = 24;
  // Every strip (or tile) must end inside the file.
  const int first = places[0].count > 0 ? 0 : 2;
  const Place& offsets = places[first];
  const Place& lengths = places[first + 1];
  if (offsets.count == 0 || offsets.count != lengths.count || offsets.count > kTiffStripsCap) return kInfoOk;
  if ((offsets.type != 3 && offsets.type != 4) || (lengths.type != 3 && lengths.type != 4)) return kInfoOk;
  plk::OwnedBuffer<unsigned char> lists[2];
  const Place* both[2] = {&offsets, &lengths};
  for (int k = 0; k < 2; ++k) {
    const std::uint64_t bytes = std::uint64_t{both[k]->count} * (both[k]->type == 4 ? 4 : 2);
    if (!lists[k].allocate(bytes)) return kInfoOk;
    if (bytes <= 4) {
      std::memcpy(lists[k].data(), both[k]->field, bytes);
    } else {
      plk::ByteReader f(both[k]->field, 4);
      const std::uint32_t at = little ? f.u32le() : f.u32();
      if (file.read_into(at, lists[k].data(), bytes) != plk::ReadResult::ok) return kInfoCutData;
    }
  }
  plk::ByteReader a(lists[0].data(), lists[0].size()), b(lists[1].data(), lists[1].size());
  auto next = [little](plk::ByteReader& list, int type) -> std::uint64_t {
    if (type == 4) return little ? list.u32le() : list.u32();
    return little ? list.u16le() : list.u16();
  };
  for (std::uint32_t i = 0; i < offsets.count; ++i) {
    const std::uint64_t at = next(a, offsets.type), length = next(b, lengths.type);
    if (at + length > file.size()) return kInfoCutData;
  }
  return kInfoOk;
}

int read_png(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[29];
  plk::ByteReader r = head(file, buf, 6);
  static const unsigned char sig[6] = {0x89, 'P', 'N', 'G', '\r', '\n'};
  if (!r.has(6) || std::memcmp(buf, sig, 6) != 0) return kInfoWrongFormat;
  r = head(file, buf, 29);
  if (!r.has(29)) return kInfoCutHeader;
  r.skip(16);
  o->imgw = static_cast<int>(r.u32());
  o->imgh = static_cast<int>(r.u32());
  o->imgbits = r.u8();
  o->pngtype = r.u8();
  o->imgcomp = r.u8();
  o->pngfilter = r.u8();
  o->pnginter = r.u8();
  // The chunks, each of its length, its type, its data and its check sum, up to IEND.
  for (std::uint64_t at = 8;;) {
    unsigned char chunk[8];
    if (file.read_into(at, chunk, 8) != plk::ReadResult::ok) return kInfoCutData;
    plk::ByteReader c(chunk, 8);
    const std::uint64_t end = at + 12 + c.u32();
    if (end > file.size()) return kInfoCutData;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return kInfoOk;
    at = end;
  }
}

int read_raw(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[81];
  plk::ByteReader r = head(file, buf, 7);
  if (!r.has(7) || std::memcmp(buf, "!Bitmap", 7) != 0) return kInfoWrongFormat;
  r = head(file, buf, 80);
  if (!r.has(80)) return kInfoCutHeader;
  buf[80] = '\0';
  for (int i = 20; i < 80; ++i)
    if (buf[i] == '\0') buf[i] = ' ';
  int v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::sscanf(reinterpret_cast<const char*>(buf) + 20, "%5d %5d %5d %5d %5d %5d %5d %5d %5d", &v[0], &v[1], &v[2],
              &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  o->imgw = v[0];
  o->imgh = v[1];
  o->imgdepth = v[2];
  o->imgbpl = v[3];
  o->imgbits = v[4];
  o->imgcmode = v[7];
  o->imgcoff = v[8];
  // The rows follow the header, each of its stated bytes.
  if (o->imgbpl <= 0 || o->imgh <= 0) return kInfoOk;
  return reaches(file, 80, static_cast<std::uint64_t>(o->imgh), static_cast<std::uint64_t>(o->imgbpl));
}

int append(char* buffer, int capacity, const char* format, int value) {
  char line[96];
  std::snprintf(line, sizeof line, format, value);
  return StringAppend(buffer, line, capacity);
}

}  // namespace

int ReadImageHeader(UtlOptions* opt, const plk::ByteFile& file) {
  switch (opt->ftype) {
    case kBmp: return read_bmp(opt, file);
    case kGif: return read_gif(opt, file);
    case kTiff: return read_tiff(opt, file);
    case kPng: return read_png(opt, file);
    case kRaw: return read_raw(opt, file);
    default: return 0;
  }
}

int GetFileInfo(UtlOptions* opt) {
  // The fields of an earlier file are not left behind for a file that lacks them.
  int* fields[] = {&opt->imgw, &opt->imgh, &opt->imgbits, &opt->imgbpl, &opt->imgncol, &opt->imgdepth,
                   &opt->imgcoff, &opt->imgcmode, &opt->imgcomp, &opt->pngtype, &opt->pngfilter,
                   &opt->pnginter, &opt->tiforder, &opt->tifphoto, &opt->tifrows, &opt->tifspp,
                   &opt->bmpplanes, &opt->bmpsize};
  for (int* f : fields) *f = 0;
  // A folder or a device (/dev/zero) is no image; a pipe is never opened.
  switch (CheckInput(opt->infile)) {
    case InputState::ok: break;
    case InputState::missing: return kInfoMissing;
    default: return kInfoNoFile;
  }
  std::FILE* fp = std::fopen(opt->infile, "rb");
  if (!fp) return kInfoMissing;
  plk::ByteFile file;
  const int result = file.attach(fp) ? ReadImageHeader(opt, file) : kInfoNoFile;
  std::fclose(fp);
  return result;
}

void ReportFileInfo(const UtlOptions* opt, int result, const char* wrong_format) {
  char line[kMessageLen + 1];
  switch (result) {
    case kInfoOk: return;
    case kInfoMissing:
      ReportInput(" <<<< ", opt->infile, InputState::missing, opt->prog);
      return;
    case kInfoWrongFormat:
      if (wrong_format[0]) {
        PrintMessage(wrong_format, opt->prog);
        return;
      }
      StringCopy(line, " <<<< The file ", kMessageLen);
      AppendPath(line, opt->infile, 27);
      StringAppend(line, " does not hold its format!", kMessageLen);
      break;
    case kInfoCutHeader:
    case kInfoCutData:
      StringCopy(line, " <<<< The file ", kMessageLen);
      AppendPath(line, opt->infile, result == kInfoCutHeader ? 26 : 30);
      StringAppend(line, result == kInfoCutHeader ? " ends inside its header!" : " ends inside its image data!",
                   kMessageLen);
      break;
    default:
      ReportInput(" <<<< ", opt->infile, CheckInput(opt->infile), opt->prog);
      return;
  }
  PrintMessage(line, opt->prog);
}

int FileInfoText(const UtlOptions* o, bool box, char* b, int cap) {
  b[0] = '\0';
  const char* empty = box ? "" : "\n";
  switch (o->ftype) {
    case kBmp:
      append(b, cap, "Image Width       : %d\n", o->imgw);
      append(b, cap, "Image Height      : %d\n", o->imgh);
      append(b, cap, "Number of Planes  : %d\n", o->bmpplanes);
      append(b, cap, "Bits per Sample   : %d\n", o->imgbits);
      append(b, cap, "Number of Colors  : %d\n", o->imgncol);
      append(b, cap, "Compression       : %d\n", o->imgcomp);
      StringAppend(b, empty, cap);
      break;
    case kGif:
      append(b, cap, "Image Width       : %d\n", o->imgw);
      append(b, cap, "Image Height      : %d\n", o->imgh);
      append(b, cap, "Number of Colors  : %d\n", o->imgncol);
      break;
    case kTiff:
      append(b, cap, "Image Width       : %d\n", o->imgw);
      append(b, cap, "Image Height      : %d\n", o->imgh);
      if (o->imgbits == 24) StringAppend(b, "Bits per Sample   : 8, 8, 8\n", cap);
      else append(b, cap, "Bits per Sample   : %d\n", o->imgbits);
      append(b, cap, "Compression       : %d\n", o->imgcomp);
      append(b, cap, "Photometric       : %d\n", o->tifphoto);
      append(b, cap, "Samples per Pixel : %d\n", o->tifspp);
      append(b, cap, "Rows per Stripe   : %d\n", o->tifrows);
      StringAppend(b, empty, cap);
      break;
    case kPng:
      append(b, cap, "Image Width       : %d\n", o->imgw);
      append(b, cap, "Image Height      : %d\n", o->imgh);
      append(b, cap, "Bits per Sample   : %d\n", o->imgbits);
      append(b, cap, "Compression       : %d\n", o->imgcomp);
      append(b, cap, box ? "Color type        : %d\n" : "Color Type        : %d\n", o->pngtype);
      append(b, cap, "Filter            : %d\n", o->pngfilter);
      append(b, cap, "Interlace         : %d\n", o->pnginter);
      StringAppend(b, empty, cap);
      break;
    case kRaw:
      append(b, cap, box ? "Image Width   : %d\n" : "Image Width     : %d\n", o->imgw);
      append(b, cap, box ? "Image Height  : %d\n" : "Image Height    : %d\n", o->imgh);
      append(b, cap, "Bytes per line  : %d\n", o->imgbpl);
      append(b, cap, box ? "Colour bits   : %d\n" : "Colour bits     : %d\n", o->imgbits);
      if (o->imgcmode == 0)
        append(b, cap, box ? "Colour mode   : %d (129 colours)\n" : "Colour mode     : %d (129 colours)\n", o->imgcmode);
      else
        append(b, cap, box ? "Colour mode   : %d\n" : "Colour mode     : %d\n", o->imgcmode);
      append(b, cap, "Colour offset   : %d\n", o->imgcoff);
      break;
    default: break;
  }
  return StringLength(b);
}

void PrintFileInfo(const UtlOptions* opt) {
  char text[501];
  FileInfoText(opt, false, text, 500);
  std::fputs(text, stdout);
}

int PrintFileInfoW(const UtlOptions* opt) {
  char text[501];
  if (FileInfoText(opt, true, text, 500) > 0) msgbox(text);
  return 0;
}

int ProcessImageFile(UtlOptions* opt) {
  if (opt->win) {
    if (opt->winx + opt->winw > opt->imgw) opt->winw = opt->imgw - opt->winx;
    if (opt->winy + opt->winh > opt->imgh) opt->winh = opt->imgh - opt->winy;
  } else {
    opt->winw = opt->imgw;
    opt->winh = opt->imgh;
  }
  if (opt->device > 150 && opt->device <= 500) return 0;  // no image goes into a metafile
  const bool to_file = opt->device > 500;
  metafl(opt->libdev);
  if (to_file) setfil(opt->outfile);
  winsiz(opt->winw, opt->winh);
  // Every included image keeps its own colours: in a page of the colour table's indices an
  // image of palette colours or few bits would be drawn in the table's colours instead.
  if (opt->imgbits > 8 || opt->ftype != kRaw) imgfmt("rgb");
  if (!StartPlot(opt)) return 1;
  if (to_file) StringCopy(opt->outfile, getfil(), kPathLen);
  if (opt->ftype == kRaw) {
    wimage(opt->infile);
  } else {
    if (opt->win) filwin(opt->winx, opt->winy, opt->winw, opt->winh);
    frame(0);
    incfil(opt->infile);
  }
  unit(nullptr);
  plkfin();
  return 0;
}

int GetIntFromHex(const char* two) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  return 16 * digit(two[0]) + digit(two[1]);
}

}  // namespace utl
