// plkaps: a text file laid out on PostScript pages, one, two or four to a sheet, with a header
// bar and a border, and sent to the printer on request.
#include "common/utl_options.hpp"
#include "plkaps/aps_settings.hpp"

namespace {
aps::ApsSettings settings;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    // The dialog needs the widget layer, which this build does not have yet.
    utl::PrintMessage("<<<< The dialog is not available; give a text file", "plkaps");
    return 0;
  }
  if (aps::GetApsParameters(&settings, argv, argc) != 0) return 1;
  aps::Plkaps_X(&settings);
  return 0;
}
