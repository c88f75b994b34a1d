// The colour tables of a plotting context: the built-in tables, setvlt without its device calls
// and setind's store. What a colour number stands for is core/colour_numbers.hpp.
#pragma once
#include "core/colour_numbers.hpp"
#include "core/gate.hpp"

namespace plk {

// The built-in table `id` as setvlt makes it on a device that needs no adjustment: entries that
// the table does not touch (SMALL 9-255, VGA 16-255) are -1.
void builtin_table(int id, int out[256]);

// setvlt after the keyword lookup, without the device calls: entries (unless a user table loaded
// at level 0 is protected), named colours, roles and cyclic colours for the record's device.
void load_colour_table(G_PLAKOR* g, int id);

// setind's checks and store, and the table sent to the device; the caller's routine name stays
// in the messages. False after a warning.
bool set_entry(G_PLAKOR* g, int index, real red, real green, real blue);

}  // namespace plk
