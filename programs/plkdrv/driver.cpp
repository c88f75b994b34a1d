// The batch flow of the plot-file driver: the input's type decides between rewriting PostScript,
// the two-pass replay of a plot file and the image path.
#include "plkdrv/driver.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/input_files.hpp"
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
  const utl::InputState state = utl::ReadInput(opt.infile, kPlotFileCap, out);
  if (state == utl::InputState::ok) return true;
  utl::ReportInput("<<<< ", opt.infile, state, opt.prog);
  return false;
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

// After a replay that stopped before the file's end (its reader said why): what was drawn
// stays, and the output is named as incomplete.
void incomplete_message(const utl::UtlOptions& opt) {
  char message[utl::kMessageLen + 1] = "<<<< The replay of ";
  const bool file = opt.device > 100;
  utl::AppendPath(message, opt.infile, file ? 44 : 15);
  utl::StringAppend(message, " stopped early", utl::kMessageLen);
  if (file) {
    utl::StringAppend(message, ": ", utl::kMessageLen);
    utl::AppendPath(message, opt.outfile, 17);
    utl::StringAppend(message, " is incomplete", utl::kMessageLen);
  }
  utl::StringAppend(message, "!", utl::kMessageLen);
  utl::PrintMessage(message, opt.prog);
}

}  // namespace

int Plkgdi_X(utl::UtlOptions* opt) {
  utl::PrintMessage("<<<< The printing path PRT1 is not available on this system!", opt->prog);
  return 1;
}

int ProcessDrvFile(utl::UtlOptions* opt) {
  plk::OwnedBuffer<unsigned char> file;
  if (!load(*opt, &file)) return 1;
  const plk::ByteReader bytes(file.data(), file.size());
  LibraryCanvas canvas;
  // A file that pass 1 refuses (cut short, foreign, without its page) makes no plot at all.
  if (run_reader(opt, bytes, 1, canvas) != 0) return 1;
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
  if (!utl::StartPlot(opt)) return 1;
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
  if (result != 0) incomplete_message(*opt);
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
  // Only a regular file is probed: a folder or a device (/dev/zero, a pipe) is refused here.
  const utl::InputState input = utl::CheckInput(opt->infile);
  opt->ftype = input == utl::InputState::ok ? filtyp(opt->infile) : -1;
  if (input == utl::InputState::missing || (input == utl::InputState::ok && opt->ftype == -1)) {
    char message[utl::kMessageLen + 1] = "<<<< ";
    utl::AppendPath(message, opt->infile, 16);
    utl::StringAppend(message, " doesn't exist!\n", utl::kMessageLen);
    utl::PrintMessage(message, opt->prog);
    return 1;
  }
  if (input != utl::InputState::ok) {
    utl::ReportInput("<<<< ", opt->infile, input, opt->prog);
    return 1;
  }
  // A PDF file is no plot file and no picture the library can include.
  if (opt->ftype == 0 || opt->ftype == utl::kTypePdf) {
    char message[utl::kMessageLen + 1] = ">>>> not supported file format in ";
    utl::AppendPath(message, opt->infile, 1);
    utl::StringAppend(message, "!", utl::kMessageLen);
    utl::PrintMessage(message, opt->prog);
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
      // Raster images: one plot cycle that includes the picture (nothing on a metafile). An
      // image cut short is refused before any file is made.
      if (opt->device > 150 && opt->device <= 500) {
        char message[utl::kMessageLen + 1] = "<<<< An image cannot be converted to ";
        utl::StringAppend(message, opt->devkey, utl::kMessageLen);
        utl::StringAppend(message, "!", utl::kMessageLen);
        utl::PrintMessage(message, opt->prog);
        return 1;
      }
      const int header = utl::GetFileInfo(opt);
      if (header != utl::kInfoOk) {
        utl::ReportFileInfo(opt, header, "");
        return 1;
      }
      int w = 0, h = 0;
      if (filsiz(opt->infile, &w, &h) > 0) {
        opt->imgw = w;
        opt->imgh = h;
      }
      return utl::ProcessImageFile(opt);
    }
  }
}

}  // namespace drv
