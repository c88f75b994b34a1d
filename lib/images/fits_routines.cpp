// The public FITS routines: fitsopn, fitscls, the keyword queries fitsval, fitsflt, fitstyp and
// fitsstr, the data fitsimg and the HDU selection fitshdu, each reporting through its messages.
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/byte_reader.hpp"
#include "core/messages.hpp"
#include "generated/bodies/fits.hpp"
#include "images/fits_reader.hpp"
#include "images/image_store.hpp"

namespace plk {

namespace {

// The state of the open file, or null after error 199.
FitsState* open_state(G_PLAKOR* g) {
  FitsState* s = fits_state(g);
  if (!s) qqerror(g, 199, "No open FITS file");
  return s;
}

// The value text of a keyword and its type, or -1 after error 199 or 200.
int lookup(G_PLAKOR* g, const char* key, char* value) {
  // Needs a value buffer of at least 81 bytes, as fits_lookup does. A null key is reported like a
  // keyword that is not in the header.
  const FitsState* s = open_state(g);
  if (!s) return -1;
  const int type = key ? fits_lookup(*s, key, value) : -1;
  if (type < 0) qqerror(g, 200, "Keyword is not defined in FITS file");
  return type;
}

// Other codes, success included, give no message, so callers can pass any result.
void header_message(G_PLAKOR* g, int code) {
  if (code == -3) qqerror(g, 196, "Keyword BITPIX is not defined");
  if (code == -4) qqerror(g, 197, "Keyword NAXIS is not defined");
  if (code == -5) qqerror(g, 198, "Some NAXISn are not defined");
}

}  // namespace

int fitsopn(G_PLAKOR* g, const char* cfl) {
  std::FILE* f = cfl ? std::fopen(cfl, "rbe") : nullptr;
  // fits_open takes over the stream and closes it on failure, so there is no fclose here. A file
  // that cannot be opened and a stream that cannot be attached both give -1.
  const int r = f ? fits_open(g, f) : -1;
  if (r == -1) qqerror(g, 195, "Open error in FITS file");
  if (r == -2) warnin(g, 53);
  // For -3 to -5 the message is given but the file stays open, until fitscls or a later successful
  // replacement closes it.
  header_message(g, r);
  return r;
}

void fitscls(G_PLAKOR* g) {
  // fits_close is silent when nothing is open; open_state adds error 199 for that case.
  if (open_state(g)) fits_close(g);
}

int fitstyp(G_PLAKOR* g, const char* ckey) {
  char value[81];
  return lookup(g, ckey, value);
}

int fitsval(G_PLAKOR* g, const char* ckey) {
  char value[81];
  const int type = lookup(g, ckey, value);
  if (type < 0) return -1;
  if (type == kFitsTrue) return 1;
  if (type == kFitsFalse) return 0;
  if (type != kFitsInteger) {
    qqerror(g, 201, "Keyword does not match type in FITS file");
    return -1;
  }
  const std::int64_t v = fits_integer(value);
  // Values outside int are clamped: 3000000000 gives INT_MAX.
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

real fitsflt(G_PLAKOR* g, const char* ckey) {
  char value[81];
  const int type = lookup(g, ckey, value);
  if (type < 0) return -1;
  // Integers are accepted too, so a value text of 16 gives 16.0.
  if (type != kFitsInteger && type != kFitsReal) {
    qqerror(g, 203, "Keyword does not match type in FITS file");
    return -1;
  }
  return static_cast<real>(fits_real(value));
}

void fitsstr(G_PLAKOR* g, const char* ckey, char* cval, int n) {
  if (jqqval(g, n, 1, -1) != 0 || !cval) return;
  // Emptied first, so that the error returns below leave a valid empty string.
  cval[0] = '\0';
  char value[81];
  const int type = lookup(g, ckey, value);
  if (type < 0 || type == kFitsEmptyString) return;
  if (type != kFitsString) {
    qqerror(g, 201, "Keyword does not match type in FITS file");
    return;
  }
  // When the string is cut, cval still holds its first n - 1 characters, terminated.
  if (!fits_string(value, cval, n)) qqerror(g, 204, "String does not fit into buffer");
}

int fitsimg(G_PLAKOR* g, void* cbuf, int n) {
  if (jqqval(g, n, 0, -1) != 0) return -2;
  const FitsState* s = open_state(g);
  if (!s) return -3;
  if (s->naxis < 1) return 0;
  const std::uint64_t size = fits_data_size(*s);
  // n = 0 asks for the size only, and cbuf is not touched. A size above INT_MAX cannot be returned
  // as int and falls through to the error below.
  if (n == 0 && size <= INT_MAX) return static_cast<int>(size);
  if (size > static_cast<std::uint64_t>(n) || !cbuf) {
    qqerror(g, 201, "Not enough space in array for FITS image");
    return -1;
  }
  // A large buffer is asked onto huge pages before the read fills it: far fewer page faults.
  advise_large_block(cbuf, size);
  if (s->bytes.read_into(s->data, cbuf, size) != ReadResult::ok) {
    qqerror(g, 202, "Syntax error in FITS file");
    return -2;
  }
  // The cast is exact: size is at most n here, and n is an int.
  return static_cast<int>(size);
}

int fitshdu(G_PLAKOR* g, int n) {
  if (jqqval(g, n, 1, -1) != 0) return -1;
  FitsState* s = fits_state(g);
  if (!s) {
    qqerror(g, 199, "No open FITS file");
    // -6 keeps this case apart from the codes -1 to -5 of fits_select.
    return -6;
  }
  const int r = fits_select(*s, n);
  if (r == -1) qqerror(g, 201, "No HDU in FITS file");
  if (r == -2) qqerror(g, 202, "Not enough memory");
  header_message(g, r);
  // A result of 0 or more is the extension type of the new HDU.
  return r;
}

}  // namespace plk
