// Stand-in for the draw widgets of the dialog layer (see dialog_layer.hpp): no widget has a
// window of its own for the plot yet. The draw widgets replace this file.
#include "widgets/dialog_layer.hpp"

namespace plk {

int gwgxid(G_PLAKOR*, int) { return -1; }
int qqdcxid(G_PLAKOR*, int) { return 0; }
void qqdsclop(G_PLAKOR*, int, int values[6]) {
  static constexpr int kNone[6] = {0, 0, 100, 0, 0, 100};
  for (int i = 0; i < 6; ++i) values[i] = kNone[i];
}
void qqdcu1(G_PLAKOR*, int*, int*, int*, int*, int* mode) {
  if (mode && *mode == 0) *mode = 1;
}

}  // namespace plk
