// The device of the next plot (metafl): a keyword of the device table, CONS made a window or a
// GKSPAK file by whether a display can be opened, and the OpenGL window given up for the plain
// window where the display has no OpenGL.
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/files.hpp"
#include "windows/window_layer.hpp"

namespace plk {

void metafl(G_PLAKOR* g, const char* cdev) {
  g->nunit = 6;
  g->punit = nullptr;
  int number = qqgdnr(g, cdev);
  if (number == 0) return;
  const DeviceRow& row = device_row(number);
  if (row.can(Ability::kConsoleChoice)) {
    int ok = 0;
    qqwchk(&ok);
    number = console_device(ok != 0);
  } else if (row.can(Ability::kOpenGl)) {
    int status = 0;
    qqwsta(g, 0, &status);
    if (status != 1) {
      qqerror(g, 181, "OPENGL is not supported");
      number = kWindow;
    }
  }
  g->ndev = number;
  qqkey4(cdev, g->cmeta);  // the keyword as written (CONS, MET1 ...), not the resolved device
  g->imetfl = 1;
}

}  // namespace plk
