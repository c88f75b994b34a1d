// User binary files for Fortran programs: results through the last argument, messages in Fortran
// form, and transfers only in the direction the unit was opened for.
#include <sys/types.h>

#include <climits>
#include <cstring>

#include "core/binary_files.hpp"
#include "core/fortran_args.hpp"
#include "core/messages.hpp"

namespace uf = plk::userfiles;

extern "C" {

// Status stays -1 when the level, slot or mode is refused. A name over 255 characters gives 1, and
// otherwise the result of open_unit is passed on.
PLK_API void openfl_(const char* file, const int* slot, const int* mode, int* status, std::size_t len) {
  *status = -1;
  G_PLAKOR* g = plk::fortran_record();
  if (!plk::gate_level(g, 0, 3, "OPENFL")) return;
  if (plk::jqqval(g, *slot, 0, uf::kUnits - 1) || plk::jqqval(g, *mode, 0, 2)) return;
  // A null or all-blank name gives n = 0 and reaches open_unit as an empty string.
  const std::size_t n = file ? plk::fortran_trim(file, len) : 0;
  if (n > 255) {  // cut short, the name would be another file
    *status = 1;
    plk::warnin(g, 37);
    return;
  }
  char name[256];
  // The test keeps a null file pointer out of memcpy.
  if (n > 0) std::memcpy(name, file, n);
  name[n] = '\0';
  *status = uf::open_unit(name, *slot, *mode);
  if (*status == 1) plk::warnin(g, 36);
  if (*status == 2) plk::qqerror(g, 163, "File is already open");
}

PLK_API void closfl_(const int* slot) {
  G_PLAKOR* g = plk::fortran_record();
  if (!plk::gate_level(g, 0, 3, "CLOSFL")) return;
  if (plk::jqqval(g, *slot, 0, uf::kUnits - 1)) return;
  // There is no status argument, so a failed close reaches the program only as a message.
  const int rc = uf::close_unit(*slot);
  if (rc == 1) plk::qqerror(g, 164, "File is not open");
  if (rc == 2) plk::warnin(g, 36);
}

PLK_API void readfl_(const int* slot, void* buffer, const int* n, int* count) {
  *count = -1;
  // A negative count must stop here, since the cast to size_t would make it huge. A refused read
  // leaves -1, while 0 can mean end of file.
  if (uf::unit_state(*slot) != 1 || *n < 0) return;
  *count = static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(*n), uf::unit_stream(*slot)));
}

PLK_API void writfl_(const int* slot, const void* buffer, const int* n, int* count) {
  *count = -1;
  const int state = uf::unit_state(*slot);
  // States 2 and 3 both allow writing; readfl_ accepts only state 1.
  if ((state != 2 && state != 3) || *n < 0) return;
  *count = static_cast<int>(std::fwrite(buffer, 1, static_cast<std::size_t>(*n), uf::unit_stream(*slot)));
}

PLK_API void skipfl_(const int* slot, const int* n, int* status) {
  *status = -1;
  // The move is relative, so a negative n goes back. Seeking past the end also succeeds.
  if (std::FILE* f = uf::unit_stream(*slot)) *status = fseeko(f, static_cast<off_t>(*n), SEEK_CUR) == 0 ? 0 : -1;
}

PLK_API void posifl_(const int* slot, const int* pos, int* status) {
  *status = -1;
  if (std::FILE* f = uf::unit_stream(*slot)) *status = fseeko(f, static_cast<off_t>(*pos), SEEK_SET) == 0 ? 0 : -1;
}

PLK_API void tellfl_(const int* slot, int* pos) {
  *pos = -1;
  if (std::FILE* f = uf::unit_stream(*slot)) {
    const off_t p = ftello(f);
    // An offset of 3000000000 does not fit the int result and leaves -1.
    if (p >= 0 && p <= INT_MAX) *pos = static_cast<int>(p);
  }
}

}  // extern "C"
