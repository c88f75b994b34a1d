// The GKSPAK reader of the tests. It parses numbers itself (no locale), checks each line's
// length and field width, and keeps a pair of coordinates open until it knows which pen code
// belongs to it: the code field that follows a pair belongs to that pair; a pair followed by
// another pair uses the most recent code.
#include "support/gkspak_trace.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace plk::test {

namespace {

// Widths in characters. A data line holds at most kLine / kField = 8 fields, and the size line
// holds exactly two.
constexpr int kField = 10;
constexpr int kLine = 80;
// Largest file read_gkspak loads into memory, 1 GiB.
constexpr long long kMaxFile = 1LL << 30;

// A field: blanks, an optional minus, digits, a point, digits; nothing after it.
bool parse_field(const char* f, int width, double* out) {
  // Parses exactly width characters and writes *out only on success. Blanks may only lead: "
  // 0.500" gives 0.5, while a blank after the digits stops the scan early and fails the i != width
  // test.
  int i = 0;
  while (i < width && f[i] == ' ') ++i;
  bool neg = false;
  if (i < width && f[i] == '-') {
    neg = true;
    ++i;
  }
  double v = 0;
  int digits = 0;
  while (i < width && f[i] >= '0' && f[i] <= '9') {
    v = v * 10 + (f[i++] - '0');
    ++digits;
  }
  if (i >= width || f[i] != '.') return false;
  ++i;
  double scale = 0.1;
  while (i < width && f[i] >= '0' && f[i] <= '9') {
    // Binary fractions make the sum slightly inexact, but zero digits add nothing. A code such as
    // "3.0000" therefore comes out as exactly 3, which the whole-number test in Reader::field
    // relies on.
    v += (f[i++] - '0') * scale;
    scale /= 10;
    ++digits;
  }
  // A lone point with no digit on either side is rejected here, as is trailing text.
  if (i != width || digits == 0) return false;
  *out = neg ? -v : v;
  return true;
}

// State machine fed one number at a time by parse_gkspak. A coordinate goes to x_, then with its
// partner to pair_x_ and pair_y_, and flush_pair turns the waiting pair into an event once its pen
// code is known. The first error is kept in the trace and stops further input.
class Reader {
 public:
  explicit Reader(GkspakTrace& t) : t_(t) {}

  void field(double v, int line, int column) {
    if (t_.ok() && ended_) fail(line, column, "field after the end code");
    if (!t_.ok()) return;
    // Codes start at 2 and normalised coordinates stay near 0..1, so the value alone tells them
    // apart.
    if (v < 2) {  // a coordinate
      // A new coordinate proves that no code follows the waiting pair, so that pair is emitted
      // with the pen code still in force.
      flush_pair(line, column);
      if (!has_x_) {
        x_ = v;
        has_x_ = true;
      } else {
        pair_x_ = x_;
        pair_y_ = v;
        has_pair_ = true;
        has_x_ = false;
      }
      return;
    }
    if (has_x_) return fail(line, column, "code between the x and y of a point");
    const double whole = std::floor(v);
    if (whole != v) return fail(line, column, "code that is not a whole number");
    const int code = static_cast<int>(whole);
    if (code == 2 || code == 3) {
      if (!has_pair_) return fail(line, column, "pen code without a point before it");
      // The pen must change before the flush, because this code belongs to the pair just read, not
      // to the next one.
      pen_ = code;
      flush_pair(line, column);
    } else if (code == 9) {
      flush_pair(line, column);
      if (escapes_ != 0) return fail(line, column, "colour escape without a colour");
      t_.events.push_back({TraceEvent::kEnd});
      ended_ = true;
    } else if (code == 99) {
      flush_pair(line, column);
      // Each 99 shifts the next colour code up by 89: 10 alone is colour 1, 98 is colour 89, and
      // 99 followed by 10 is colour 90.
      ++escapes_;
    } else if (code >= 10 && code <= 98) {
      flush_pair(line, column);
      TraceEvent e{TraceEvent::kColour};
      e.colour = code - 9 + 89 * escapes_;
      escapes_ = 0;
      t_.events.push_back(e);
    } else {
      fail(line, column, "unknown code");
    }
  }

  void finish(int line) {
    if (!t_.ok()) return;
    if (!ended_) fail(line, 0, "no end code");
  }

  void fail(int line, int column, const char* what) {
    // Later errors are usually consequences of the first, so they never overwrite it.
    if (!t_.ok()) return;
    t_.error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
  }

 private:
  void flush_pair(int line, int column) {
    if (!has_pair_) return;
    if (pen_ == 0) return fail(line, column, "point before the first pen code");
    TraceEvent e{pen_ == 2 ? TraceEvent::kDraw : TraceEvent::kMove};
    e.x = pair_x_;
    e.y = pair_y_;
    t_.events.push_back(e);
    has_pair_ = false;
  }

  GkspakTrace& t_;
  bool has_x_ = false, has_pair_ = false, ended_ = false;
  double x_ = 0, pair_x_ = 0, pair_y_ = 0;
  int pen_ = 0, escapes_ = 0;
};

}  // namespace

GkspakTrace parse_gkspak(const std::string& text) {
  GkspakTrace t;
  Reader r(t);
  std::size_t pos = 0;
  int line = 0;
  while (pos < text.size() && t.ok()) {
    ++line;
    const std::size_t nl = text.find('\n', pos);
    // The last line needs its newline too, so a file cut off in mid-line is reported.
    if (nl == std::string::npos) {
      r.fail(line, 0, "line without a newline");
      break;
    }
    const std::size_t len = nl - pos;
    const char* s = text.data() + pos;
    if (line == 1) {
      // The length is tested first, so parse_field never reads past the line. A carriage return
      // before the newline makes the length 21 and fails.
      if (len != 2 * kField || !parse_field(s, kField, &t.width_cm) || !parse_field(s + kField, kField, &t.height_cm))
        r.fail(line, 0, "size line is not two fields of 10 characters");
    } else if (len == 0 || len > kLine || len % kField != 0) {
      r.fail(line, 0, "data line is not 1 to 8 fields of 10 characters");
    } else {
      for (std::size_t f = 0; f < len && t.ok(); f += kField) {
        double v = 0;
        if (!parse_field(s + f, kField, &v)) {
          r.fail(line, static_cast<int>(f) + 1, "malformed field");
          break;
        }
        r.field(v, line, static_cast<int>(f) + 1);
      }
    }
    pos = nl + 1;
  }
  // No line was read. This error is set before finish, which would otherwise report a missing end
  // code.
  if (line == 0) r.fail(0, 0, "empty file");
  r.finish(line);
  return t;
}

GkspakTrace read_gkspak(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    GkspakTrace t;
    t.error = "cannot open " + path;
    return t;
  }
  in.seekg(0, std::ios::end);
  const long long size = static_cast<long long>(in.tellg());
  // tellg gives -1 on failure, which must be caught before the size is used to build the string.
  if (size < 0 || size > kMaxFile) {
    GkspakTrace t;
    t.error = "file size out of range: " + path;
    return t;
  }
  in.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  return parse_gkspak(text);
}

// Works on a copy and leaves colour and end events as they are. On a page 2970 by 2100 with
// larger_side 2970, y = 0.5 becomes 2100 - 1485 = 615, measured downward from the top.
std::vector<TraceEvent> GkspakTrace::in_plot_units(double larger_side, double page_height) const {
  std::vector<TraceEvent> out = events;
  for (TraceEvent& e : out) {
    if (e.kind != TraceEvent::kMove && e.kind != TraceEvent::kDraw) continue;
    e.x = e.x * larger_side;
    e.y = page_height - e.y * larger_side;
  }
  return out;
}

// Both axes are scaled by the larger side, so a page of 2100 by 2970 uses 2970 for x as well.
std::vector<TraceEvent> GkspakTrace::pen_in_plot_units(double page_width, double page_height) const {
  std::vector<TraceEvent> out;
  for (const TraceEvent& e : in_plot_units(page_width > page_height ? page_width : page_height, page_height))
    if (e.kind == TraceEvent::kMove || e.kind == TraceEvent::kDraw) out.push_back(e);
  return out;
}

std::string describe(const std::vector<TraceEvent>& events, int decimals) {
  // Coordinates rounded to the decimals shown, so that a value just below zero reads 0.0.
  const double scale = std::pow(10.0, decimals);
  auto shown = [scale](double v) {
    const double r = std::round(v * scale) / scale;
    // Rounding -0.04 to one decimal gives negative zero, which compares equal to 0 but would print
    // with a minus sign.
    return r == 0 ? 0.0 : r;
  };
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  for (const TraceEvent& e : events) {
    switch (e.kind) {
      case TraceEvent::kMove:
        s << "M " << shown(e.x) << ' ' << shown(e.y) << '\n';
        break;
      case TraceEvent::kDraw:
        s << "D " << shown(e.x) << ' ' << shown(e.y) << '\n';
        break;
      case TraceEvent::kColour:
        s << "C " << e.colour << '\n';
        break;
      case TraceEvent::kEnd:
        s << "E\n";
        break;
    }
  }
  return s.str();
}

}  // namespace plk::test
