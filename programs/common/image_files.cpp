// Image headers read as outside data: every field through the checked reader, a file that ends
// inside its header reported, never read past.
#include "common/image_files.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/byte_reader.hpp"
#include "plakor.h"

namespace utl {

namespace {

constexpr int kTiffEntriesCap = 4096;  // a directory of more entries is no image's

enum : int { kBmp = 1, kGif = 2, kTiff = 3, kPng = 4, kRaw = 5 };

// The first n bytes of the file (n at most 80), or a failed reader when it is shorter.
plk::ByteReader head(const plk::ByteFile& file, unsigned char* buf, std::uint64_t n) {
  if (file.read_into(0, buf, n) != plk::ReadResult::ok) return plk::ByteReader(nullptr, 0);
  return plk::ByteReader(buf, n);
}

int read_bmp(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[54];
  plk::ByteReader r = head(file, buf, 2);
  if (!r.has(2) || buf[0] != 'B' || buf[1] != 'M') return 2;
  r = head(file, buf, 54);
  if (!r.has(54)) return 3;
  r.skip(2 + 4 + 4 + 4 + 4);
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
  return 0;
}

int read_gif(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[13];
  plk::ByteReader r = head(file, buf, 3);
  if (!r.has(3) || std::memcmp(buf, "GIF", 3) != 0) return 2;
  r = head(file, buf, 13);
  if (!r.has(13)) return 3;
  if (std::memcmp(buf + 3, "87a", 3) != 0 && std::memcmp(buf + 3, "89a", 3) != 0)
    PrintMessage(" <<<< Fileversion of GIF file is not 87a!", o->prog);
  r.skip(6);
  o->imgw = r.u16le();
  o->imgh = r.u16le();
  o->imgbits = r.u8() & 7;
  o->imgncol = 1 << (o->imgbits + 1);
  return 0;
}

int read_tiff(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[8];
  plk::ByteReader r = head(file, buf, 4);
  if (!r.has(4)) return 2;
  const bool little = std::memcmp(buf, "II*\0", 4) == 0;
  if (!little && std::memcmp(buf, "MM\0*", 4) != 0) return 2;
  o->tiforder = little ? 1 : 0;
  r = head(file, buf, 8);
  if (!r.has(8)) return 3;
  r.skip(4);
  const std::uint32_t ifd = little ? r.u32le() : r.u32();
  unsigned char count_bytes[2];
  if (file.read_into(ifd, count_bytes, 2) != plk::ReadResult::ok) return 3;
  plk::ByteReader c(count_bytes, 2);
  int n = little ? c.u16le() : c.u16();
  if (n > kTiffEntriesCap) n = kTiffEntriesCap;
  // A file without the tags of samples has their defaults: one sample of one bit.
  o->imgbits = 1;
  o->tifspp = 1;
  unsigned char entry[12];
  for (int i = 0; i < n; ++i) {
    if (file.read_into(std::uint64_t{ifd} + 2 + 12 * static_cast<std::uint64_t>(i), entry, 12) != plk::ReadResult::ok)
      return 3;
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
      if (file.read_into(full, first, size) != plk::ReadResult::ok) return 3;
      plk::ByteReader f(first, size);
      value = static_cast<int>(type == 4 ? (little ? f.u32le() : f.u32()) : (little ? f.u16le() : f.u16()));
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
  return 0;
}

int read_png(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[29];
  plk::ByteReader r = head(file, buf, 6);
  static const unsigned char sig[6] = {0x89, 'P', 'N', 'G', '\r', '\n'};
  if (!r.has(6) || std::memcmp(buf, sig, 6) != 0) return 2;
  r = head(file, buf, 29);
  if (!r.has(29)) return 3;
  r.skip(16);
  o->imgw = static_cast<int>(r.u32());
  o->imgh = static_cast<int>(r.u32());
  o->imgbits = r.u8();
  o->pngtype = r.u8();
  o->imgcomp = r.u8();
  o->pngfilter = r.u8();
  o->pnginter = r.u8();
  return 0;
}

int read_raw(UtlOptions* o, const plk::ByteFile& file) {
  unsigned char buf[81];
  plk::ByteReader r = head(file, buf, 7);
  if (!r.has(7) || std::memcmp(buf, "!Bitmap", 7) != 0) return 2;
  r = head(file, buf, 80);
  if (!r.has(80)) return 3;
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
  return 0;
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
  std::FILE* fp = std::fopen(opt->infile, "rb");
  if (!fp) return 1;
  plk::ByteFile file;
  int result = file.attach(fp) ? ReadImageHeader(opt, file) : 2;
  std::fclose(fp);
  if (result == 3 && opt->ftype == kGif) {
    PrintMessage("<<<< End of File in GetGifByte!", "plkgif");
    std::exit(0);
  }
  if (result == 3) {
    PrintMessage(" <<<< The image file ends inside its header!", opt->prog);
    result = 2;
  }
  return result;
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

void ProcessImageFile(UtlOptions* opt) {
  if (opt->win) {
    if (opt->winx + opt->winw > opt->imgw) opt->winw = opt->imgw - opt->winx;
    if (opt->winy + opt->winh > opt->imgh) opt->winh = opt->imgh - opt->winy;
  } else {
    opt->winw = opt->imgw;
    opt->winh = opt->imgh;
  }
  if (opt->device > 150 && opt->device <= 500) return;  // no image goes into a metafile
  const bool to_file = opt->device > 500;
  metafl(opt->libdev);
  if (to_file) setfil(opt->outfile);
  winsiz(opt->winw, opt->winh);
  // Every included image keeps its own colours: in a page of the colour table's indices an
  // image of palette colours or few bits would be drawn in the table's colours instead.
  if (opt->imgbits > 8 || opt->ftype != kRaw) imgfmt("rgb");
  plkini();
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
