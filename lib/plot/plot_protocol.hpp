// The end-of-plot protocol box.
#pragma once
#include "core/gate.hpp"

namespace plk {

// The protocol box with the file lines that m asks for: 0 none, 1 the plot file, 10 only the
// error file, 11 both. Nothing when messages are off or the protocol is not wanted.
void dprcol(G_PLAKOR* g, int m);

// dprcol under the library mutex, so that the boxes of two threads do not mix.
void print_protocol(G_PLAKOR* g, int m);

}  // namespace plk
