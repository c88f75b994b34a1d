// The usage log.
#pragma once
#include "core/gate.hpp"

namespace plk {

// plklog as the plot cycle calls it: the caller's routine name is kept for its own later
// messages; nothing where the front end's policy keeps no log.
void log_usage(G_PLAKOR* g);

// Lets the next plot write the usage log again, as in a new process (for tests).
void rearm_usage_log();

}  // namespace plk
