// Drawing into a window, pixmap or draw widget that the application owns: the choice is stored
// and passed to the window layer at once. The other window settings are rows of settings.tbl.
#include "core/messages.hpp"
#include "generated/bodies/window_settings.hpp"
#include "widgets/dialog_layer.hpp"
#include "windows/window_layer.hpp"

namespace plk {

void setxid(G_PLAKOR* g, int id, const char* copt) {
  const int k = jqqind(g, "NONE+WIND+PIXM+WIDG", 4, copt ? copt : "");
  if (k == 0) return;
  enum { NONE = 1, WIND, PIXM, WIDG };
  g->ixidop = static_cast<signed char>(k - 1);
  g->ix11id = id;
  int window = id;
  if (k == WIDG) {
    window = gwgxid(g, id);  // the draw widget's own window
    if (window == -1) return;
  }
  static constexpr WindowOption kDrawable[] = {kWinNoDrawable, kWinExternalWindow, kWinExternalPixmap,
                                               kWinExternalWindow};
  window_option(g, kDrawable[k - 1], window);
  window_option(g, kWinDrawWidget, k == NONE ? 0 : qqdcxid(g, window));
  if (g->ix11md != 3) g->ix11md = 0;  // backing store, unless drawing goes to a pixmap
}

}  // namespace plk
