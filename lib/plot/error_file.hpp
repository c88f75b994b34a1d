// The error file of the messages (errfil, errdev): opened by the first message that is to
// go there, closed at the end of every plot.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Opens the error file when the settings ask for one (errdev to a file or appending to it, or
// winapp's window application) and it is not open yet: the messages go there (perrfl, punit)
// from then on. A file that cannot be created leaves them on their previous output.
void qqerrfil(G_PLAKOR* g);

// Closes the error file if it is open and gives the messages back to standard output (punit, and
// nunit 6 where reset("UNIT") sent them to the error file).
void close_error_file(G_PLAKOR* g);

}  // namespace plk
