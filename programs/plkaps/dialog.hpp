// plkaps' dialog.
#pragma once
#include "plkaps/aps_settings.hpp"

namespace aps {

// Builds and runs the dialog; returns when its window is closed.
void Plkaps_W(ApsSettings* s);

}  // namespace aps
