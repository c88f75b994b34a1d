// The texts of axis labels: numbers with a chosen number of decimals, powers of ten, times of
// day, longitudes and latitudes, dates with month and weekday names in three languages, and the
// user's own label texts. Building a text draws nothing; the axis code measures and draws it.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Label types, the position in "NONE+FLOA+EXP +LOG +CLOG+ELOG+MAP +DMAP+LMAP+TIME+HOUR+SECO+
// MYLA+FEXP+DATE+MAPN+XEXP" minus one (the field numx of an axis).
enum LabelType {
  kLabNone, kLabFloa, kLabExp, kLabLog, kLabClog, kLabElog, kLabMap, kLabDmap, kLabLmap, kLabTime,
  kLabHour, kLabSeco, kLabMyla, kLabFexp, kLabDate, kLabMapn, kLabXexp
};
inline bool exponent_label(int type) { return type == kLabExp || type == kLabFexp || type == kLabXexp; }

// The text of the label of `value` (an exponent on a logarithmic axis, log 1) with number
// `index` on axis 1..3, into buf of n bytes; its length.
int glabxy(G_PLAKOR* g, real value, int index, int log, int axis, char* buf, int n);
// value as mantissa and power of ten: form 1 "m*10^k", 2 "mEk", 4 "m{D}10^k" (the exponent
// between the first and the third control character of csex); its length.
int gexpno(G_PLAKOR* g, real value, int decimals, char* buf, int n, int form);
// A date label in the date format of the axis; its length.
int qqlbdt(G_PLAKOR* g, int day, int month, int year, int axis, char* buf, int n);
// The non-empty parts joined with the separator between them; its length.
int qqlbd2(const char* a, int na, const char* b, int nb, const char* c, int nc, char sep, char* buf, int n);
// Decimals a label of this value needs (-1: an integer without a point).
int jqqdig(real value);

// Month (1..12) and weekday (1 Monday .. 7) names by language (0 English, 1 German, 2 Spanish),
// with "!" as the national shift character before umlauts and accents.
const char* month_name(int language, int month);
const char* weekday_name(int language, int weekday);

}  // namespace plk
