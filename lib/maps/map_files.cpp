// Checked sequential reads of map files and the shoreline and text layouts.
#include "maps/map_files.hpp"

#include <charconv>
#include <cstring>

namespace plk {

MapStream::MapStream(std::FILE* fp) {
  if (!file_.attach(fp)) file_ = ByteFile();
}

// Loads the buffer from pos_ rather than from the end of the previous block, so a skip needs no
// read of its own. After a failed read pos_ stands at the end, and later calls fail too.
bool MapStream::fill() {
  if (pos_ >= file_.size()) return false;
  const std::uint64_t left = file_.size() - pos_;
  const std::uint64_t want = left < sizeof buf_ ? left : sizeof buf_;
  if (file_.read_into(pos_, buf_, want) != ReadResult::ok) {
    pos_ = file_.size();  // the file shrank or cannot be read: it ends here
    buf_len_ = 0;
    return false;
  }
  buf_start_ = pos_;
  buf_len_ = want;
  return true;
}

int MapStream::next_byte() {
  if (pos_ - buf_start_ >= buf_len_ || pos_ < buf_start_) {
    if (!fill()) return -1;
  }
  const unsigned char c = buf_[pos_ - buf_start_];
  ++pos_;
  return c;
}

// Returns how many whole values were stored: with 10 bytes left and n = 4 it stores two and drops
// the last two bytes.
int MapStream::read_le(std::int32_t* out, int n) {
  int got = 0;
  for (; got < n; ++got) {
    if (file_.size() - pos_ < 4 || pos_ > file_.size()) {
      pos_ = file_.size();  // a cut value at the end is no value
      break;
    }
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(next_byte()) << (8 * k);
    out[got] = static_cast<std::int32_t>(v);
  }
  return got;
}

bool MapStream::read_be(std::int32_t* out, int n) {
  // The whole length is checked before the first byte is taken, so a refused read leaves out
  // untouched. A negative n must be caught before the cast makes it huge.
  if (n < 0 || pos_ > file_.size() || static_cast<std::uint64_t>(n) * 4 > file_.size() - pos_) {
    pos_ = file_.size();
    return false;
  }
  for (int i = 0; i < n; ++i) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<std::uint32_t>(next_byte());
    out[i] = static_cast<std::int32_t>(v);
  }
  return true;
}

bool MapStream::skip(std::uint64_t n) {
  // Comparing n with the bytes left, instead of adding it to pos_, cannot overflow.
  if (pos_ > file_.size() || n > file_.size() - pos_) {
    pos_ = file_.size();
    return false;
  }
  pos_ += n;
  return true;
}

// Returns -1 only when no byte is left; an empty line gives 0. Characters beyond size - 1 are read
// and dropped, so the next call starts on a new line. size must be at least 1 for the terminator.
int MapStream::read_line(char* line, int size) {
  int c = next_byte();
  if (c < 0) return -1;
  int n = 0;
  for (; c >= 0 && c != '\n'; c = next_byte())
    if (n < size - 1) line[n++] = static_cast<char>(c);
  if (n > 0 && line[n - 1] == '\r') --n;
  line[n] = '\0';
  return n;
}

bool read_shore_header(MapStream& in, ShoreHeader* h) {
  std::int32_t v[8];
  if (!in.read_be(v, 8)) return false;
  h->id = v[0];
  h->n = v[1];
  h->flag = v[2];
  h->west = v[3];
  h->east = v[4];
  h->south = v[5];
  h->north = v[6];
  h->area = v[7];
  const int version = h->version();
  // The trailing words depend on the version and must be passed over for the stream to stand at
  // the first point.
  if (version == 0) return in.skip(4);  // two 16-bit words
  if (version >= 7) return in.skip(12);  // three 32-bit words
  return true;
}

bool read_shore_point(MapStream& in, real* lon, real* lat) {
  std::int32_t v[2];
  if (!in.read_be(v, 2)) return false;
  double x = static_cast<double>(v[0]) * 1e-6;
  // Longitudes past 180 wrap to the west: 190000000 becomes 190, then -170, while 180 itself
  // stays.
  if (x > 180) x -= 360;
  *lon = static_cast<real>(x);
  *lat = static_cast<real>(static_cast<double>(v[1]) * 1e-6);
  return true;
}

namespace {

// The number at the start of s (after blanks and tabs), as far as it reads; 0 when there is none.
real leading_number(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  // from_chars accepts no leading plus sign.
  if (*s == '+') ++s;
  double v = 0;
  const auto res = std::from_chars(s, s + std::strlen(s), v);
  if (res.ec != std::errc{}) return 0;
  return static_cast<real>(v);
}

}  // namespace

void read_text_point(const char* line, real* lon, real* lat) {
  while (*line == ' ') ++line;
  // A tab counts as the separator only when the line has no space after its leading blanks.
  const char* sep = std::strchr(line, ' ');
  if (!sep) sep = std::strchr(line, '\t');
  if (!sep) {
    *lon = 0;
    *lat = 0;
    return;
  }
  char first[133];
  const std::size_t n = static_cast<std::size_t>(sep - line) < sizeof first - 1 ? static_cast<std::size_t>(sep - line)
                                                                               : sizeof first - 1;
  std::memcpy(first, line, n);
  first[n] = '\0';
  *lon = leading_number(first);
  *lat = leading_number(sep + 1);
}

}  // namespace plk
