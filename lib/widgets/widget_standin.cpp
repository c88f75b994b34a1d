// Stand-ins for the dialog layer (see widget_standin.hpp); the dialog subsystem replaces them.
#include "widgets/widget_standin.hpp"

namespace plk {

int gwgxid(G_PLAKOR*, int) { return -1; }
int qqdcxid(G_PLAKOR*, int) { return 0; }
void qqdsclop(G_PLAKOR*, int, int values[6]) {
  static constexpr int kNone[6] = {0, 0, 100, 0, 0, 100};
  for (int i = 0; i < 6; ++i) values[i] = kNone[i];
}
void qqdcu1(G_PLAKOR*, int*, int*, int*, int*, int* mode) {
  if (*mode == 0) *mode = 1;  // no window is a draw widget's
}

}  // namespace plk
