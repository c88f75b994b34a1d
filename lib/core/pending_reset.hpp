// The reset of the plot parameters at every plot start.
#pragma once
#include "core/gate.hpp"

namespace plk {

void resall(G_PLAKOR* g);

}  // namespace plk
