// The Fortran builds keep one plotting context for the whole process.
#include "core/gate.hpp"

namespace plk {

G_PLAKOR* fortran_record() {
  static G_PLAKOR* record = nullptr;
  if (!record) {
    record = new_record();
    if (!record) die(">>>> Not enough memory for global variables!\n");
    first_defaults(record, FRONT_FORTRAN);
  }
  return record;
}

}  // namespace plk
