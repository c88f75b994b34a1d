// The FITS reader: 80-character header cards in blocks of 2880 bytes, header-data units one after
// the other. One file per record is open at a time; its state hangs from pfitst. The reader
// hands out the data bytes as the file holds them (big-endian), unconverted.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/byte_reader.hpp"
#include "core/gate.hpp"

namespace plk {

struct FitsState {
  std::FILE* file;
  ByteFile bytes;
  int hdu;                  // the current HDU, 1 the primary one
  std::uint64_t header;     // file position of its first card
  int extension;            // 0 primary or unknown, 1 IMAGE, 2 TABLE, 3 BINTABLE
  int bitpix;               // -1 when absent
  int naxis;                // -1 when absent
  std::int64_t* axes;       // naxis lengths, -1 until read
  std::uint64_t data;       // file position of its data
};

// Value types of a keyword (fitstyp).
enum FitsType {
  kFitsInteger = 0,
  kFitsReal = 1,
  kFitsEmptyString = 2,
  kFitsString = 3,
  kFitsTrue = 4,
  kFitsFalse = 5,
  kFitsComplexInteger = 6,
  kFitsComplexReal = 7,
  kFitsNoValue = 8,
  kFitsMalformed = 9,
};

inline FitsState* fits_state(const G_PLAKOR* g) { return static_cast<FitsState*>(g->pfitst); }

// Opens the stream (which the state then owns) as the record's FITS file, replacing and closing
// one still open: 0, -2 without memory (the stream closed, the old state kept), -3 BITPIX, -4
// NAXIS, -5 an axis length not defined (the file stays open in these three).
int fits_open(G_PLAKOR* g, std::FILE* file);
void fits_close(G_PLAKOR* g);  // closes and frees; nothing when none is open

// The value text of a keyword of the current HDU (after the card's first "= "), copied into
// value (at least 81 bytes): its type, kFitsMalformed for a card without "= ", or -1 when the
// keyword is not in the header.
int fits_lookup(const FitsState& s, const char* keyword, char* value);
// The type of a value text.
int qqFitsType(const char* value);
// The integer or real of a value text, read without the locale.
std::int64_t fits_integer(const char* value);
double fits_real(const char* value);
// The string of a value text of type kFitsString into buffer (n bytes, n >= 1): false when it
// had to be cut to n - 1 characters.
bool fits_string(const char* value, char* buffer, int n);

// Bytes of the current HDU's data (bytes per value x the axis lengths; 0 without axes),
// saturated at UINT64_MAX.
std::uint64_t fits_data_size(const FitsState& s);
// Makes HDU n current: its extension type, or -1 no such HDU, -2 no memory, -3 BITPIX, -4
// NAXIS, -5 an axis length not defined.
int fits_select(FitsState& s, int n);

}  // namespace plk
