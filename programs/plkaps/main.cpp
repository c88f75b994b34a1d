// plkaps: a text file laid out on PostScript pages, one, two or four to a sheet, with a header
// bar and a border, and sent to the printer on request.
#include "common/utl_options.hpp"
#include "plkaps/aps_settings.hpp"
#include "plkaps/dialog.hpp"

namespace {
aps::ApsSettings settings;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    aps::Plkaps_W(&settings);
    return 0;
  }
  if (aps::GetApsParameters(&settings, argv, argc) != 0) return 1;
  return aps::Plkaps_X(&settings) == 0 ? 0 : 1;
}
