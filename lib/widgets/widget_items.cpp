// Item strings: entries joined by the item separator, built and taken apart by the program
// (itmstr, itmcnt, itmcat, itmncat) and split into 16-bit items for the list widgets.
#include <cstdlib>
#include <cstring>

#include "generated/bodies/files.hpp"
#include "generated/bodies/widget_lists.hpp"
#include "widgets/widget_layer.hpp"

namespace plk {

namespace {

// The separator of the public item routines, compared as a signed byte; a record without one
// (the Fortran front end before swgmix) uses the bar.
char separator(const G_PLAKOR* g) { return static_cast<char>(g->nwgmix != 0 ? g->nwgmix : '|'); }

// Start and length of item n (1-based) of a string of units T ending at 0; false when n is not
// an item number of it.
template <typename T>
bool find_item(const T* items, int n, T sep, std::size_t* start, std::size_t* length) {
  int j = 1;
  std::size_t k = 0, len = 0, i = 0;
  for (; items[i] != 0; ++i) {
    if (items[i] != sep) {
      ++len;
      continue;
    }
    if (j == n) break;
    ++j;
    k = i + 1;
    len = 0;
  }
  *start = k;
  *length = len;
  return j == n;
}

template <typename T>
T* copy_item(const T* items, std::size_t start, std::size_t length) {
  T* out = static_cast<T*>(std::malloc((length + 1) * sizeof(T)));
  if (!out) return nullptr;
  std::memcpy(out, items + start, length * sizeof(T));
  out[length] = 0;
  return out;
}

}  // namespace

char* itmstr(G_PLAKOR* g, const char* items, int n) {
  std::size_t start = 0, length = 0;
  if (!find_item(items ? items : "", n, separator(g), &start, &length)) {
    qqShowError("Not allowed index", "itmstr");
    return nullptr;
  }
  char* out = copy_item(items ? items : "", start, length);
  if (!out) qqShowError("Not enough memory", "itmstr");
  return out;
}

int itmcnt(G_PLAKOR* g, const char* items) {
  if (!items) return 1;
  const char sep = separator(g);
  long long n = 1;
  for (const char* c = items; *c; ++c) n += *c == sep;
  return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

void itmcat(G_PLAKOR* g, char* list, const char* item) {
  if (!list) return;
  std::size_t p = static_cast<std::size_t>(trmlen(list));
  const std::size_t q = static_cast<std::size_t>(trmlen(item));
  if (p > 0) list[p++] = separator(g);
  if (q > 0) std::memcpy(list + p, item, q);
  list[p + q] = '\0';
}

void itmncat(G_PLAKOR* g, char* list, int size, const char* item) {
  if (!list) return;
  const long long p = trmlen(list);
  const long long q = trmlen(item);
  if (size < p + q + 2) qqShowError("Not enough space in first parameter", "itmncat");
  // At most size - 1 characters; the end goes after the last one written, which is inside size
  // bytes, or at the list's old length when nothing was written.
  long long length = p;
  if (p > 0 && p < static_cast<long long>(size) - 1) list[length++] = separator(g);
  for (long long i = 0; i < q && length < static_cast<long long>(size) - 1; ++i) list[length++] = item[i];
  list[length] = '\0';
}

int qqGetItemCounts(const std::uint16_t* items, int separator) {
  if (!items) return 1;
  long long n = 1;
  for (const std::uint16_t* c = items; *c; ++c) n += *c == static_cast<std::uint16_t>(separator);
  return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

std::uint16_t* qqGetItem(const std::uint16_t* items, int n, int separator) {
  static const std::uint16_t kEmpty[1] = {0};
  const std::uint16_t* units = items ? items : kEmpty;
  std::size_t start = 0, length = 0;
  if (!find_item(units, n, static_cast<std::uint16_t>(separator), &start, &length)) {
    qqShowError("Not allowed index", "qqGetItem");
    return nullptr;
  }
  std::uint16_t* out = copy_item(units, start, length);
  if (!out) qqShowError("Not enough memory", "qqGetItem");
  return out;
}

}  // namespace plk
