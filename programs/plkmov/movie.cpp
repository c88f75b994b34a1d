// The image-sequence viewer: the list file, the sequence drawn into one plot, the pacing.
#include "plkmov/movie.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/image_files.hpp"
#include "common/input_files.hpp"
#include "common/line_reader.hpp"
#include "core/byte_reader.hpp"
#include "core/owned_buffer.hpp"
#include "plakor.h"

namespace mov {

namespace {

// Entry 10001 that is not empty brings the "Too many entries" message and ends the reading; the
// first 10000 names are kept and shown.
constexpr int kMaxNames = 10000;
constexpr int kLineLen = 255;
// 64 shifted by 20 bits is 67108864 bytes, the limit handed to ReadInput for the list file.
constexpr std::uint64_t kListFileCap = std::uint64_t{64} << 20;

// Filled by GetFilenames and read by ProcessMovieFile and FileName; the next GetFilenames clears
// it, so pointers into it last only until then.
std::vector<std::string> cnames;
int drawn = 0;

void say(const std::string& text, const utl::UtlOptions& opt) { utl::PrintMessage(text.c_str(), opt.prog); }

}  // namespace

// The index counts from 0, and one outside the list gives an empty string, not a null pointer.
const char* FileName(int i) { return i >= 0 && i < static_cast<int>(cnames.size()) ? cnames[static_cast<std::size_t>(i)].c_str() : ""; }
int ImagesDrawn() { return drawn; }

int GetFilenames(utl::UtlOptions* opt) {
  cnames.clear();
  plk::OwnedBuffer<unsigned char> bytes;
  const utl::InputState state = utl::ReadInput(opt->infile, kListFileCap, &bytes);
  // These two states get a message of their own and the other failures go to ReportInput. Both
  // ways return 0, which ProcessMovieFile turns into status 1.
  if (state == utl::InputState::missing || state == utl::InputState::unreadable) {
    say(std::string(" >>>> File error in ") + opt->infile, *opt);
    return 0;
  }
  if (state != utl::InputState::ok) {
    utl::ReportInput(" >>>> The list file ", opt->infile, state, opt->prog);
    return 0;
  }
  utl::LineReader lines(plk::ByteReader(bytes.data(), bytes.size()));
  char line[kLineLen + 1];
  while (lines.next(line, kLineLen)) {
    utl::DeleteBlanks(line);
    // Lists with CR LF line ends leave a carriage return, which would become part of the file
    // name. A line holding nothing else becomes empty here and is skipped by the next test.
    if (const std::size_t n = std::strlen(line); n > 0 && line[n - 1] == '\r') line[n - 1] = '\0';
    if (!line[0]) continue;
    if (static_cast<int>(cnames.size()) == kMaxNames) {
      say(std::string(" <<<< Too many entries in ") + opt->infile, *opt);
      break;
    }
    cnames.emplace_back(line);
  }
  if (cnames.empty()) say(std::string(" <<<< No image file is named in ") + opt->infile, *opt);
  return static_cast<int>(cnames.size());
}

namespace {

// Whether the image file of the type (1..5) holds all its data: the header check of the image
// viewers on a copy of the record.
bool complete_image(const utl::UtlOptions& opt, const char* name, int type) {
  // The name and type go into a copy, so the caller's list file name and settings survive the
  // check.
  utl::UtlOptions probe = opt;
  utl::StringCopy(probe.infile, name, utl::kPathLen);
  probe.ftype = type;
  return utl::GetFileInfo(&probe) == utl::kInfoOk;
}

}  // namespace

int ProcessMovieFile(utl::UtlOptions* opt) {
  // Reset before anything can fail, so that ImagesDrawn gives 0 after a run that stopped early.
  drawn = 0;
  const int n = GetFilenames(opt);
  if (n == 0) return 1;
  const char* first = cnames[0].c_str();
  const int type = utl::CheckInput(first) == utl::InputState::ok ? filtyp(first) : -1;
  // The first image must be of type 1 to 5 because its header is checked and its size sets the
  // window; the loop below also takes type 0.
  if (type == -1 || type < 1 || type > 5) {
    say(std::string(type == -1 ? " <<<< Can't open file " : " <<<< Not supported file format in ") + first, *opt);
    return 1;
  }
  utl::UtlOptions first_image = *opt;
  utl::StringCopy(first_image.infile, first, utl::kPathLen);
  first_image.ftype = type;
  // Checked before StartPlot, so a damaged first image ends the run before any plot is started.
  if (const int header = utl::GetFileInfo(&first_image); header != utl::kInfoOk) {
    utl::ReportFileInfo(&first_image, header, "");
    return 1;
  }
  int width = 0, height = 0;
  filsiz(first, &width, &height);
  if (opt->ncolors > 0) myvlt(opt->red, opt->green, opt->blue, opt->ncolors);
  winsiz(width, height);
  metafl(opt->devkey);
  utl::StringCopy(opt->libdev, opt->devkey, utl::kKeyLen);
  if (!utl::StartPlot(opt)) return 1;

  // With 10 names, start 3 and count 4, last is min(3 + 4 - 1, 10) = 6, so indices 2 to 5 are
  // visited. The count spans list entries: with step 2 only indices 2 and 4 remain.
  const int last = opt->movcount == 0 ? n : std::min(opt->movstart + opt->movcount - 1, n);
  // The pacing sleeps until a period has passed since the end of the last wait, so the drawing
  // of an image is part of its period; the processor is free meanwhile.
  const bool paced = opt->movrate >= 0.001f;
  // The zero period keeps an unpaced run from dividing by a rate of 0; a rate of 4 gives 0.25
  // seconds.
  const auto period = std::chrono::duration<double>(paced ? 1.0 / opt->movrate : 0.0);
  auto t0 = std::chrono::steady_clock::now();
  int not_opened = 0, bad_format = 0, cut = 0;
  // A step of 0 would never advance the loop.
  const int step = opt->movstep < 1 ? 1 : opt->movstep;
  // Starts count from 1 and indices from 0. A start beyond the list runs no pass, and the result
  // is then 0 with nothing drawn.
  for (int i = (opt->movstart < 1 ? 1 : opt->movstart) - 1; i < last; i += step) {
    const char* name = cnames[static_cast<std::size_t>(i)].c_str();
    // A folder or a device in the list is not opened; a pipe would never end.
    const int t = utl::CheckInput(name) == utl::InputState::ok ? filtyp(name) : -1;
    if (t == -1) {
      ++not_opened;
      continue;
    }
    // A cut image is counted and passed over without ending the sequence; like the other skipped
    // entries it is not waited for.
    if (t >= 1 && t <= 5 && !complete_image(*opt, name, t)) {
      ++cut;
      continue;
    }
    // Type 5 goes through wimage and types 0 to 4 through incfil; what remains is counted as a bad
    // format.
    if (t == 5) wimage(name);
    else if (t >= 0 && t <= 4) incfil(name);
    else {
      ++bad_format;
      continue;
    }
    ++drawn;
    sendbf();
    if (paced) {
      // At 0.25 seconds, drawing for 0.1 leaves a sleep of 0.15. Drawing for 0.4 leaves none, and
      // as t0 is then taken afresh, the lost time is not made up by hurrying later images.
      std::this_thread::sleep_until(t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period));
      t0 = std::chrono::steady_clock::now();
    }
  }
  unit(nullptr);
  plkfin();
  if (not_opened) say(std::to_string(not_opened) + " files could not be opened!", *opt);
  if (bad_format) say(std::to_string(bad_format) + " image files with a bad file format!", *opt);
  if (cut) say(std::to_string(cut) + " image files end inside their data!", *opt);
  return not_opened || bad_format || cut ? 1 : 0;
}

int Plkmov_X(utl::UtlOptions* opt) {
  // A list file takes precedence over the version request: with both given, the sequence runs and
  // no version is printed.
  if (opt->infile[0]) return ProcessMovieFile(opt);
  if (opt->version) {
    utl::PrintVersion(opt->prog);
    return 0;
  }
  say(" <<<< The input file is missing!", *opt);
  return 1;
}

}  // namespace mov
