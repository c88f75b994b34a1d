// The batch flow of the plot-file driver: the input's type decides between rewriting PostScript,
// the two-pass replay of a plot file and the image path.
#include "plkdrv/driver.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/byte_reader.hpp"
#include "plakor.h"
#include "plkdrv/canvas.hpp"
#include "plkdrv/cgm_reader.hpp"
#include "plkdrv/gkspak_reader.hpp"
#include "plkdrv/hpgl_reader.hpp"
#include "plkdrv/postscript_replay.hpp"
#include "plkdrv/wmf_reader.hpp"

namespace drv {

namespace {

// A plot file larger than this is no file of the library's pages.
constexpr std::uint64_t kPlotFileCap = std::uint64_t{1} << 31;

// The whole input file in memory; false after a message when it cannot be read.
bool load(const utl::UtlOptions& opt, plk::OwnedBuffer<unsigned char>* out) {
  std::FILE* fp = std::fopen(opt.infile, "rb");
  bool ok = false;
  plk::ByteFile file;
  if (fp && file.attach(fp)) ok = file.read_new(0, file.size(), kPlotFileCap, out) == plk::ReadResult::ok;
  if (fp) std::fclose(fp);
  if (!ok) {
    char message[utl::kMessageLen + 1] = "<<<< Cannot read ";
    utl::StringAppend(message, opt.infile, utl::kMessageLen);
    utl::PrintMessage(message, opt.prog);
  }
  return ok;
}

// The reader of the input's type, pass 1 or 2; 0 on success.
template <class Canvas>
int run_reader(utl::UtlOptions* opt, plk::ByteReader bytes, int pass, Canvas& canvas) {
  switch (opt->ftype) {
    case utl::kTypeGkspak: return ProcessGKSFile(opt, bytes, pass, canvas);
    case utl::kTypeCgm: return ProcessCGMFile(opt, bytes, pass, canvas);
    case utl::kTypeWmf:
    case utl::kTypePlaceableWmf: return ProcessWMFFile(opt, bytes, pass, canvas);
    case utl::kTypeHpgl: return ProcessHPGLFile(opt, bytes, pass, canvas);
    case utl::kTypePostScript: return ProcessPSFile(opt, bytes, pass, canvas);
    default: return 1;
  }
}

void created_message(const utl::UtlOptions& opt) {
  char message[utl::kMessageLen + 1] = "The '";
  utl::StringAppend(message, opt.devkey, utl::kMessageLen);
  utl::StringAppend(message, "' file ", utl::kMessageLen);
  utl::StringAppend(message, opt.outfile, utl::kMessageLen);
  utl::StringAppend(message, " is created!", utl::kMessageLen);
  utl::PrintMessage(message, opt.prog);
}

}  // namespace

int Plkgdi_X(utl::UtlOptions*) { return 0; }

int ProcessDrvFile(utl::UtlOptions* opt) {
  plk::OwnedBuffer<unsigned char> file;
  if (!load(*opt, &file)) return 1;
  const plk::ByteReader bytes(file.data(), file.size());
  LibraryCanvas canvas;
  // A refusal of pass 1 leaves the page as it stands; the plot still runs.
  run_reader(opt, bytes, 1, canvas);
  const bool ps = opt->ftype == utl::kTypePostScript;
  x11mod(opt->nostore == 1 ? "nostore" : "store");
  if (opt->pagew > 0 && opt->pageh > 0) page(opt->pagew, opt->pageh);
  metafl(opt->libdev);
  setfil(opt->outfile);
  if (!ps) {
    sclfac(opt->scale);
    pagmod(opt->rotate == 1 ? "port" : opt->rotate == 2 ? "none" : "land");
    sclmod(opt->fullscreen ? "full" : "down");
    scrmod(opt->reverse ? "reverse" : "auto");
  }
  if (opt->wsiz) winsiz(opt->wsizw, opt->wsizh);
  plkini();
  opt->bpp = getbpp();
  utl::StringCopy(opt->outfile, getfil(), utl::kPathLen);
  const int d = opt->device;
  if (d < 100 || d > 500 || d == utl::kDevCgm || d == utl::kDevWmf) {
    if (opt->ncolors > 0) {
      if (opt->ncolors < 9) setvlt("small");
      myvlt(opt->red, opt->green, opt->blue, opt->ncolors);
    } else if ((!ps || opt->tabset) && opt->tabidx != 1) {
      setvlt(opt->tabname);
    }
  } else if (ps && opt->tabset) {
    setvlt(opt->tabname);
  }
  shdpat(16);
  noarln();
  if (ps) complx();
  const int result = run_reader(opt, bytes, 2, canvas);
  unit(nullptr);
  plkfin();
  return result;
}

int Plkdrv_X(utl::UtlOptions* opt) {
  if (!opt->infile[0]) {
    if (opt->version) {
      utl::PrintVersion(opt->prog);
      return 0;
    }
    utl::PrintMessage("<<<< The input file is missing!", opt->prog);
    return 1;
  }
  utl::SetExtension(opt->infile, utl::kPathLen, ".met");
  opt->ftype = filtyp(opt->infile);
  if (opt->ftype == -1) {
    char message[utl::kMessageLen + 1] = "<<<< ";
    utl::StringAppend(message, opt->infile, utl::kMessageLen);
    utl::StringAppend(message, " doesn't exist!\n", utl::kMessageLen);
    utl::PrintMessage(message, opt->prog);
    return 1;
  }
  if (opt->ftype == 0) {
    utl::PrintMessage(">>>> not supported file format!", opt->prog);
    return 1;
  }
  opt->device = utl::CheckDevice(opt->devkey, opt->libdev, utl::kKeyLen, 2, opt->prog);
  if (opt->device == 0) {
    if (opt->version) utl::PrintVersion(opt->prog);
    return 1;
  }
  if (!opt->outfile[0]) utl::SetOutputFile(opt->device, opt->infile, opt->outfile, utl::kPathLen);
  const bool printer = std::strcmp(opt->devkey, "PSC1") == 0;
  if (opt->ftype == utl::kTypePostScript && opt->device == utl::kDevPostScript) {
    if (opt->spage == 1 && opt->npage == 0 && std::fabs(opt->scale - 1.0f) <= 0.001f) {
      if (printer) {
        utl::PrintFile(opt->printer, opt->infile);  // the input itself: it stays
        return 0;
      }
      utl::PrintMessage("<<<< The fileformat is already PostScript!", opt->prog);
      return 1;
    }
    if (utl::GetFileVersion(opt->outfile, utl::kPathLen) != 0) return 1;
    if (ConvertPSFile(opt) != 0) return 1;
    if (printer) utl::PrintFile(opt->printer, opt->outfile);
    else if (!opt->quiet) created_message(*opt);
    if (opt->delfile) std::remove(opt->infile);
    return 0;
  }
  switch (opt->ftype) {
    case utl::kTypeGkspak:
    case utl::kTypeCgm:
    case utl::kTypeWmf:
    case utl::kTypeHpgl:
    case utl::kTypePostScript:
    case utl::kTypePlaceableWmf:
      // The input goes only after a replay that read it to its end.
      if (ProcessDrvFile(opt) != 0) return 1;
      if (printer) utl::PrintFile(opt->printer, opt->outfile);
      else if (opt->device > 100 && !opt->quiet) created_message(*opt);
      if (opt->delfile) std::remove(opt->infile);
      return 0;
    default: {
      // Raster images and PDF: one plot cycle that includes the picture (nothing on a metafile).
      int w = 0, h = 0;
      if (filsiz(opt->infile, &w, &h) > 0) {
        opt->imgw = w;
        opt->imgh = h;
      }
      utl::ProcessImageFile(opt);
      return 0;
    }
  }
}

}  // namespace drv
