// The error file: opened lazily by the first message when the settings ask for one.
#include "core/messages.hpp"

namespace plk {

// Messages stay on standard output or the caller's stream until the error-file settings exist.
void qqerrfil(G_PLAKOR*) {}

}  // namespace plk
