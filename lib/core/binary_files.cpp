// User binary files: raw bytes through unit numbers 0-99, at any plot level.
#include "core/binary_files.hpp"

#include <sys/types.h>

#include <climits>

#include "core/messages.hpp"
#include "generated/bodies/files.hpp"

namespace plk {

namespace userfiles {

namespace {
std::FILE* streams[kUnits];
int states[kUnits];  // open mode + 1, 0 closed

bool is_unit(int unit) { return unit >= 0 && unit < kUnits; }
}  // namespace

int open_unit(const char* path, int unit, int mode) {
  if (!is_unit(unit) || mode < 0 || mode > 2) return 1;
  if (states[unit] != 0) return 2;
  static const char* const kModes[] = {"rb", "wb", "ab"};
  std::FILE* f = path ? std::fopen(path, kModes[mode]) : nullptr;
  if (!f) return 1;
  streams[unit] = f;
  states[unit] = mode + 1;
  return 0;
}

int close_unit(int unit) {
  if (!is_unit(unit) || states[unit] == 0) return 1;
  const int rc = std::fclose(streams[unit]);
  streams[unit] = nullptr;
  states[unit] = 0;
  return rc == 0 ? 0 : 2;
}

int unit_state(int unit) { return is_unit(unit) ? states[unit] : 0; }

std::FILE* unit_stream(int unit) { return is_unit(unit) && states[unit] != 0 ? streams[unit] : nullptr; }

}  // namespace userfiles

using userfiles::unit_stream;

int openfl(G_PLAKOR* g, const char* cfl, int nlu, int nmod) {
  if (jqqval(g, nlu, 0, userfiles::kUnits - 1) || jqqval(g, nmod, 0, 2)) return -1;
  return userfiles::open_unit(cfl, nlu, nmod);
}

// A unit that is not open, or a close whose last write failed, is a failure (-1).
int closfl(G_PLAKOR* g, int nlu) {
  if (jqqval(g, nlu, 0, userfiles::kUnits - 1)) return -1;
  return userfiles::close_unit(nlu) == 0 ? 0 : -1;
}

int readfl(int nlu, void* buf, int nbyt) {
  std::FILE* f = unit_stream(nlu);
  if (!f || nbyt < 0 || (!buf && nbyt > 0)) return -1;
  if (nbyt == 0) return 0;
  return static_cast<int>(std::fread(buf, 1, static_cast<std::size_t>(nbyt), f));
}

int writfl(int nlu, const void* buf, int nbyt) {
  std::FILE* f = unit_stream(nlu);
  if (!f || nbyt < 0 || (!buf && nbyt > 0)) return -1;
  if (nbyt == 0) return 0;
  return static_cast<int>(std::fwrite(buf, 1, static_cast<std::size_t>(nbyt), f));
}

int skipfl(int nlu, int nbyt) {
  std::FILE* f = unit_stream(nlu);
  if (!f) return -1;
  return fseeko(f, static_cast<off_t>(nbyt), SEEK_CUR) == 0 ? 0 : -1;
}

int posifl(int nlu, int npos) {
  std::FILE* f = unit_stream(nlu);
  if (!f) return -1;
  return fseeko(f, static_cast<off_t>(npos), SEEK_SET) == 0 ? 0 : -1;
}

// A position beyond the range of the result is a failure, not a wrapped number.
int tellfl(int nlu) {
  std::FILE* f = unit_stream(nlu);
  if (!f) return -1;
  const off_t pos = ftello(f);
  return pos < 0 || pos > INT_MAX ? -1 : static_cast<int>(pos);
}

}  // namespace plk
