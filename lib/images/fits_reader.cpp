// The FITS reader (fits_reader.hpp). Headers are read a block of 36 cards at a time through the
// checked file reader; the size of an HDU's data, by which the next HDU is found, counts PCOUNT
// and GCOUNT as the FITS standard defines them: |BITPIX| / 8 x GCOUNT x (PCOUNT + the product
// of the axis lengths, without NAXIS1 = 0 of random groups), padded to whole blocks.
#include "images/fits_reader.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plk {

namespace {

// kBlock is kCard times kCardsPerBlock (80 x 36 = 2880). each_card and Header::length both depend
// on that, so the three must change together.
constexpr std::uint64_t kCard = 80, kBlock = 2880, kCardsPerBlock = 36;
constexpr int kMaxAxes = 999;

// Compares only as many bytes as the key has. A key padded to eight characters matches one
// keyword, while the bare "NAXIS" also matches NAXIS1, NAXIS2 and so on.
bool card_is(const char* card, const char* key) { return std::memcmp(card, key, std::strlen(key)) == 0; }

// The value text of a card: what follows its first "= ", or null.
const char* card_value(const char* card, std::size_t* len) {
  // The bound keeps card[i + 1] inside the 80 bytes. A match at i = 0 would give the longest text,
  // 78 characters, so an 81-byte buffer also holds the closing NUL.
  for (std::size_t i = 0; i + 1 < kCard; ++i)
    if (card[i] == '=' && card[i + 1] == ' ') {
      *len = kCard - i - 2;
      return card + i + 2;
    }
  return nullptr;
}

// Gives 0 for a card without "= " and for a value that does not start with a number.
std::int64_t card_integer(const char* card) {
  std::size_t len = 0;
  const char* v = card_value(card, &len);
  if (!v) return 0;
  char text[81];
  std::memcpy(text, v, len);
  text[len] = '\0';
  return fits_integer(text);
}

bool card_contains(const char* card, const char* word) {
  const std::size_t n = std::strlen(word);
  for (std::size_t i = 0; i + n <= kCard; ++i)
    if (std::memcmp(card + i, word, n) == 0) return true;
  return false;
}

// Calls use(card) for each card from pos on until one returns true, a card "END" or the end of
// the file; returns the number of cards read.
template <class Use>
std::uint64_t each_card(const ByteFile& file, std::uint64_t pos, Use use) {
  // The count includes the END card and the card at which use stopped. Header::length derives the
  // header's size from it, and fits_select takes 0 to mean that no header is there.
  std::uint64_t cards = 0;
  char block[kBlock];
  for (;; pos += kBlock) {
    // Tested before the subtraction, which would otherwise wrap. A position saturated at
    // UINT64_MAX also ends here.
    if (pos >= file.size()) return cards;
    const std::uint64_t left = file.size() - pos;
    // A short last block still gives its whole cards: with 200 bytes left, 2 cards are read and
    // the last 40 bytes are ignored.
    const std::uint64_t n = (left < kBlock ? left : kBlock) / kCard;
    if (n == 0 || file.read_into(pos, block, n * kCard) != ReadResult::ok) return cards;
    for (std::uint64_t k = 0; k < n; ++k) {
      const char* card = block + k * kCard;
      ++cards;
      if (use(card) || card_is(card, "END")) return cards;
    }
  }
}

std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// What one header says.
struct Header {
  std::uint64_t cards = 0;
  // -1 means that the keyword has not been seen; check_state turns it into an error code.
  int bitpix = -1, naxis = -1, extension = 0;
  // Owned by the header until a caller moves the pointer into a FitsState and sets this one to
  // null.
  std::int64_t* axes = nullptr;
  std::int64_t pcount = 0, gcount = 1;
  bool groups = false;  // random groups: NAXIS1 is 0 and does not count
  bool no_memory = false;
  Header() = default;
  Header(const Header&) = delete;
  Header& operator=(const Header&) = delete;
  ~Header() { std::free(axes); }
  // Rounds up to whole blocks: 36 cards give 2880 bytes, 37 give (37 + 35) / 36 = 2 blocks, 5760
  // bytes.
  std::uint64_t length() const { return (cards + kCardsPerBlock - 1) / kCardsPerBlock * kBlock; }
};

// Fills h from the header at pos. The callback returns true only when memory runs out; otherwise
// the scan goes on to END, so the last of several BITPIX cards counts.
void scan(const ByteFile& file, std::uint64_t pos, Header& h) {
  h.cards = each_card(file, pos, [&h](const char* card) {
    if (card_is(card, "BITPIX  ")) {
      const std::int64_t v = card_integer(card);
      // A value out of range becomes 0, not -1, so that it does not pass for a missing BITPIX.
      h.bitpix = v >= -64 && v <= 64 ? static_cast<int>(v) : 0;
    } else if (card_is(card, "NAXIS")) {
      const std::int64_t v = card_integer(card);
      if (card[5] == ' ') {
        // A repeated NAXIS card starts over. The old lengths go and naxis returns to -1 before the
        // value is checked, so an early return never leaves a count without its array.
        std::free(h.axes);
        h.axes = nullptr;
        h.naxis = -1;
        if (v < 0 || v > kMaxAxes) return false;  // no such number of axes: NAXIS is not defined
        if (v > 0) {
          h.axes = static_cast<std::int64_t*>(std::malloc(sizeof(std::int64_t) * static_cast<std::size_t>(v)));
          if (!h.axes) {
            h.no_memory = true;
            return true;
          }
          for (std::int64_t i = 0; i < v; ++i) h.axes[i] = -1;
        }
        h.naxis = static_cast<int>(v);
      } else {
        // Reads the axis number from columns 5 to 7: "NAXIS12 " gives n = 12 and fills axes[11]. A
        // keyword with another character there is passed over.
        int n = 0, digits = 0;
        for (int i = 5; i < 8 && card[i] != ' '; ++i, ++digits) {
          if (card[i] < '0' || card[i] > '9') return false;
          n = n * 10 + (card[i] - '0');
        }
        // Until a valid NAXIS has been read, naxis is -1 and no n passes, so axes is not null
        // here. A negative length is stored as -1 and counts as not read.
        if (digits > 0 && n >= 1 && n <= h.naxis) h.axes[n - 1] = v < 0 ? -1 : v;
      }
    } else if (card_is(card, "PCOUNT  ")) {
      h.pcount = card_integer(card);
    } else if (card_is(card, "GCOUNT  ")) {
      h.gcount = card_integer(card);
    } else if (card_is(card, "GROUPS  ")) {
      std::size_t len = 0;
      const char* v = card_value(card, &len);
      h.groups = v && len > 0 && qqFitsType(std::string(v, len).c_str()) == kFitsTrue;
    } else if (card_is(card, "XTENSION")) {
      // BINTABLE must be tested before TABLE, because the longer word contains the shorter one.
      h.extension = card_contains(card, "IMAGE") ? 1 : card_contains(card, "BINTABLE") ? 3 : card_contains(card, "TABLE") ? 2 : 0;
    }
    return false;
  });
}

// The sign of BITPIX does not matter for the size: -32 gives 4 and 16 gives 2. Values below 8 in
// size give 1, so the result is never 0.
std::uint64_t bytes_per_value(int bitpix) {
  const int b = (bitpix < 0 ? -bitpix : bitpix) / 8;
  return b < 1 ? 1 : static_cast<std::uint64_t>(b);
}

std::uint64_t axes_product(const std::int64_t* axes, int naxis) {
  std::uint64_t n = 1;
  for (int i = 0; i < naxis; ++i) n = saturating_mul(n, axes[i] > 0 ? static_cast<std::uint64_t>(axes[i]) : 0);
  return n;
}

// The bytes from an HDU's data to the next HDU's header.
std::uint64_t padded_data(const Header& h) {
  if (h.naxis < 1) return 0;
  const std::uint64_t groups = h.gcount > 0 ? static_cast<std::uint64_t>(h.gcount) : 0;
  const std::uint64_t extra = h.pcount > 0 ? static_cast<std::uint64_t>(h.pcount) : 0;
  const bool random_groups = h.groups && h.naxis > 1 && h.axes[0] == 0;
  const std::uint64_t values = random_groups ? axes_product(h.axes + 1, h.naxis - 1) : axes_product(h.axes, h.naxis);
  // With BITPIX 16, axes 100 x 100, PCOUNT 0 and GCOUNT 1 this is 2 x 1 x (0 + 10000) = 20000
  // bytes, which the next line pads to 7 blocks, 20160 bytes.
  const std::uint64_t n = saturating_mul(saturating_mul(bytes_per_value(h.bitpix), groups), saturating_add(extra, values));
  return n > UINT64_MAX - kBlock ? UINT64_MAX : (n + kBlock - 1) / kBlock * kBlock;
}

}  // namespace

// from_chars accepts neither leading spaces nor a plus sign, so both are skipped first. It stops
// at the first character that is no digit, so "42 / rows" gives 42; without digits, or on
// overflow, n stays 0.
std::int64_t fits_integer(const char* v) {
  while (*v == ' ') ++v;
  if (*v == '+') ++v;
  std::int64_t n = 0;
  std::from_chars(v, v + std::strlen(v), n);
  return n;
}

double fits_real(const char* v) {
  while (*v == ' ') ++v;
  if (*v == '+') ++v;
  // Fortran's exponent letter D reads as E.
  char text[81];
  std::size_t n = 0;
  for (; v[n] && n < 80; ++n) text[n] = v[n] == 'D' || v[n] == 'd' ? 'E' : v[n];
  text[n] = '\0';
  double x = 0;
  std::from_chars(text, text + n, x);
  return x;
}

// Classifies in one pass, stopping at a closing quote, at a slash outside a string, or at a T or F
// that comes first. Spaces inside quotes count as characters, so a string of blanks is kFitsString
// and only two adjacent quotes are kFitsEmptyString.
int qqFitsType(const char* v) {
  int counted = 0, in_string_chars = 0;
  bool in_string = false, point = false, paren = false;
  for (const char* c = v; *c; ++c) {
    if (in_string) {
      if (*c == '\'') {
        if (c[1] == '\'') {
          counted += 2;
          in_string_chars += 2;
          ++c;
          continue;
        }
        return in_string_chars == 0 ? kFitsEmptyString : kFitsString;
      }
      ++counted;
      ++in_string_chars;
      continue;
    }
    if (*c == '/') break;
    if (*c == '\'') {
      in_string = true;
      in_string_chars = 0;
      continue;
    }
    if (*c == ' ') continue;
    if (*c == '.') point = true;
    if (*c == '(') paren = true;
    if ((*c == 'T' || *c == 'F') && counted == 0) return *c == 'T' ? kFitsTrue : kFitsFalse;
    ++counted;
  }
  if (in_string) return kFitsMalformed;
  if (counted == 0) return kFitsNoValue;
  if (paren) return point ? kFitsComplexReal : kFitsComplexInteger;
  return point ? kFitsReal : kFitsInteger;
}

bool fits_string(const char* v, char* buffer, int n) {
  int k = 0;
  // Stops at n - 1 characters, so there is room for the final NUL. With n = 2 the string 'AB'
  // gives "A" and the result false.
  auto put = [&](char ch) {
    if (k >= n - 1) return false;
    buffer[k++] = ch;
    return true;
  };
  bool fits = true;
  const char* c = std::strchr(v, '\'');
  if (c) {
    for (++c; *c && fits; ++c) {
      if (*c == '\'' && c[1] != '\'') break;  // the closing quote
      if (*c == '\'') {  // a doubled quote stays as the two quotes it is
        fits = put('\'') && put('\'');
        ++c;
        continue;
      }
      fits = put(*c);
    }
  }
  buffer[k] = '\0';
  return fits;
}

// The checks of the current HDU's header: -3 BITPIX, -4 NAXIS, -5 an axis length not read.
static int check_state(const FitsState& s) {
  if (s.bitpix == -1) return -3;
  if (s.naxis == -1) return -4;
  for (int i = 0; i < s.naxis; ++i)
    if (s.axes[i] < 0) return -5;
  return 0;
}

int fits_open(G_PLAKOR* g, std::FILE* file) {
  // The zeroed block already gives header = 0 and extension = 0, the right values for the primary
  // HDU.
  auto* s = static_cast<FitsState*>(std::calloc(1, sizeof(FitsState)));
  if (!s) {
    std::fclose(file);
    return -2;
  }
  if (!s->bytes.attach(file)) {
    std::fclose(file);
    std::free(s);
    return -1;
  }
  s->file = file;
  Header h;
  scan(s->bytes, 0, h);
  if (h.no_memory) {
    std::fclose(file);
    std::free(s);
    return -2;
  }
  s->hdu = 1;
  s->bitpix = h.bitpix;
  s->naxis = h.naxis;
  s->axes = h.axes;
  // Ownership has moved to s; without this, h's destructor would free the array still in use.
  h.axes = nullptr;
  s->data = h.length();
  // The old file is closed only now, so the failures above leave it open. It must also come before
  // pfitst is set, or it would close the new state.
  fits_close(g);
  g->pfitst = s;
  return check_state(*s);
}

void fits_close(G_PLAKOR* g) {
  FitsState* s = fits_state(g);
  if (!s) return;
  std::fclose(s->file);
  std::free(s->axes);
  std::free(s);
  g->pfitst = nullptr;
}

int fits_lookup(const FitsState& s, const char* keyword, char* value) {
  char key[8];
  std::memset(key, ' ', 8);
  // The key is padded with spaces to eight characters, so NAXIS does not find NAXIS1. Longer
  // keywords are cut to eight.
  for (int i = 0; i < 8 && keyword[i]; ++i) key[i] = keyword[i];
  int type = -1;
  value[0] = '\0';
  each_card(s.bytes, s.header, [&](const char* card) {
    // The first matching card ends the search.
    if (std::memcmp(card, key, 8) != 0) return false;
    std::size_t len = 0;
    const char* v = card_value(card, &len);
    if (!v) {
      type = kFitsMalformed;
      return true;
    }
    std::memcpy(value, v, len);
    value[len] = '\0';
    type = qqFitsType(value);
    return true;
  });
  return type;
}

// Counts neither PCOUNT, GCOUNT nor padding, unlike padded_data. BITPIX -32 with axes 300 x 200
// gives 4 x 60000 = 240000.
std::uint64_t fits_data_size(const FitsState& s) {
  if (s.naxis < 1) return 0;
  return saturating_mul(bytes_per_value(s.bitpix), axes_product(s.axes, s.naxis));
}

// Walks from the start of the file on each call, header by header. The state is not touched until
// HDU n is found, so -1 and -2 leave the current HDU as it was.
int fits_select(FitsState& s, int n) {
  std::uint64_t pos = 0;
  for (int m = 1;; ++m) {
    Header h;
    scan(s.bytes, pos, h);
    if (h.no_memory) return -2;
    if (h.cards == 0) return -1;  // no card at the next header's place
    if (m < n) {
      pos = saturating_add(saturating_add(pos, h.length()), padded_data(h));
      continue;
    }
    s.hdu = n;
    s.extension = h.extension;
    s.header = pos;
    s.data = pos + h.length();
    if (h.bitpix == -1) return -3;
    s.bitpix = h.bitpix;
    if (h.naxis == -1) return -4;
    // naxis and axes are replaced together, after the -4 return, so the count always belongs to
    // the array.
    std::free(s.axes);
    s.naxis = h.naxis;
    s.axes = h.axes;
    h.axes = nullptr;
    const int r = check_state(s);
    return r != 0 ? r : s.extension;
  }
}

}  // namespace plk
