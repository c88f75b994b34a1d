// The library's PostScript rewritten without interpreting it: another scale (bounding box and
// placement line), a new creation date, and a range of pages cut at "copypage".
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/input_files.hpp"
#include "common/utl_options.hpp"
#include "plkdrv/driver.hpp"
#include "plkdrv/postscript_replay.hpp"

namespace drv {

namespace {

// A line of at most kPsLine characters with its newline, or false at the end.
bool read_line(std::FILE* fp, char* line) { return std::fgets(line, kPsLine + 2, fp) != nullptr; }

}  // namespace

// Works line by line: the three header lines are checked, the output gets its new header, then the
// loop copies, rescales or drops what follows. Returns 0 only when reading, writing and closing
// all succeeded.
int ConvertPSFile(utl::UtlOptions* opt) {
  std::FILE* in = std::fopen(opt->infile, "r");
  if (!in) return 1;
  char header[3][kPsLine + 3] = {};
  for (auto& h : header)
    if (!read_line(in, h)) h[0] = '\0';
  if (!std::strstr(header[2], "%%Creator: PLAKOR")) {
    utl::PrintMessage("<<<< The PostScript file is not created by PLAKOR!", opt->prog);
    std::fclose(in);
    return 1;
  }
  // Opened only after the creator check, so a refused input leaves an existing output file as it
  // was.
  std::FILE* out = std::fopen(opt->outfile, "w");
  if (!out) {
    char message[utl::kMessageLen + 1] = "<<<< The file ";
    utl::AppendPath(message, opt->outfile, 20);
    utl::StringAppend(message, " cannot be created!", utl::kMessageLen);
    utl::PrintMessage(message, opt->prog);
    std::fclose(in);
    return 1;
  }
  std::fputs(header[0], out);
  const bool rescale = std::fabs(opt->scale - 1.0f) > 0.001f;
  double s = 1;
  if (rescale) {
    const double k = 2 * 0.14226378;
    const double x1 = ps::bbox(header[1], 0), y1 = ps::bbox(header[1], 1);
    const double W = (ps::bbox(header[1], 2) - x1) / k, H = (ps::bbox(header[1], 3) - y1) / k;
    s = opt->scale;
    // The scale is cut so that the picture stays within 1950 by 2800 units: with W = 1300 and H =
    // 1000 a wanted 2 becomes 1950 / 1300 = 1.5, and 2800 / 1000 = 2.8 lowers it no further.
    if (W > 0 && 1950 / W < s) s = 1950 / W;
    if (H > 0 && 2800 / H < s) s = 2800 / H;
    std::fprintf(out, "%s %10.2f %10.2f %10.2f %10.2f\n", "%%BoundingBox:", x1, y1, x1 + s * W * k, y1 + s * H * k);
  } else {
    std::fputs(header[1], out);
  }
  std::fputs(header[2], out);
  char line[kPsLine + 3];
  if (read_line(in, line)) std::fprintf(out, "%s %s , %s\n", "%%CreationDate:", utl::GetDateString(), utl::GetTimeString());
  int page = 1;
  bool keep = true;
  while (read_line(in, line)) {
    char* copy = std::strstr(line, "copypage");
    if (std::strstr(line, "translate") && std::strstr(line, " scale")) {
      if (rescale) {
        const double v = ps::placement_scale(line);
        std::fprintf(out, "%5d cm %5d %s %10.6f%10.6f scale\n", 150, 200, "cm translate 5 cm setlinewidth", v * s, v * s);
      } else if (keep) {
        std::fputs(line, out);
      }
      // Everything up to the first placement line is kept as prolog; with a start page of 3 the
      // drawing after it is dropped until the copy resumes.
      keep = keep && page >= opt->spage;
    } else if (copy) {
      // From here page is the number of the page that begins after this "copypage".
      ++page;
      const char* after = copy + 8;
      if (*after) ++after;
      if (opt->npage == 0) {
        if (page < opt->spage) {
          if (keep) std::fputs(line, out);
        } else if (page == opt->spage) {
          std::fputs(after, out);
          keep = true;
        } else {
          std::fputs(line, out);
        }
      } else if (page >= opt->spage + opt->npage) {
        *copy = '\0';
        // The range is over: with spage 2 and npage 2 the third "copypage" makes page 4. What
        // stands before the operator still belongs to the last page, and "showpage" takes the
        // operator's place.
        if (keep) std::fprintf(out, "%s\n", line);
        std::fputs("showpage\n", out);
        break;
      } else if (page < opt->spage) {
        keep = false;
      } else if (keep) {
        std::fputs(line, out);
      } else {
        std::fputs(after, out);
        keep = true;
      }
    } else if (keep) {
      std::fputs(line, out);
    }
  }
  const bool read = !std::ferror(in);
  std::fclose(in);
  const bool failed = std::ferror(out) != 0;
  // The error flag is read before the stream goes away, and fclose stands first so that it runs
  // even after a failed write; its own failure to flush counts too.
  const bool written = std::fclose(out) == 0 && !failed;
  if (!written) {
    char message[utl::kMessageLen + 1] = "<<<< The file ";
    utl::AppendPath(message, opt->outfile, 22);
    utl::StringAppend(message, " could not be written!", utl::kMessageLen);
    utl::PrintMessage(message, opt->prog);
  }
  return read && written ? 0 : 1;
}

}  // namespace drv
