// Text settings with steps of their own: the national shift characters, the query of a mixed
// alphabet's shift characters and the choice of a device font for the current device. The plain
// text settings are rows of settings.tbl.
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/fonts.hpp"
#include "generated/bodies/text_settings.hpp"
#include "settings/setting_checks.hpp"
#include "text/device_fonts.hpp"

namespace plk {

void eushft(G_PLAKOR* g, const char* cset, const char* cchar) {
  // The first call after a reset starts from an empty table, even when its keyword is wrong.
  if (g->ieusft != 1)
    for (int& c : g->igsft) c = 0;
  const int k = jqqind(g, "GERM+DANI+SPAN+FREN+ACUT+GRAV+CIRC+TURK", 8, cset ? cset : "");
  if (k == 0) return;
  const int c = first_code(cchar);
  for (int s = 0; s < 8; ++s)
    if (s != k - 1 && g->igsft[s] != 0 && g->igsft[s] == c) {  // 0 marks a set without one
      warnin(g, 57);
      return;
    }
  g->igsft[k - 1] = c;
  g->ieusft = 1;
}

int gmxalf(G_PLAKOR* g, const char* calf, char* cshf1, char* cshf2) {
  auto put = [](char* out, int c) {
    if (!out) return;
    out[0] = static_cast<char>(c);
    out[1] = '\0';
  };
  put(cshf1, ' ');
  put(cshf2, ' ');
  const int k = jqqind(g, "STAN+GREE+MATH+ITAL+SCRI+RUSS+INST", 7, calf ? calf : "");
  if (k == 0) return 0;
  for (int slot = 0; slot < 6; ++slot)
    if (g->nalfbt[slot] == k) {
      put(cshf1, g->ialfbt[slot]);
      put(cshf2, g->ialfb2[slot]);
      return slot + 1;
    }
  return 0;
}

// The device's own font where it has one that the device option allows, else the complex
// stroke font.
void hwfont(G_PLAKOR* g) {
  const DeviceRow& device = device_row(g->ndev);
  const int option = g->ihwcop;
  if (device.can(Ability::kInWindow) && option != 0) {
    if (option == 1)
      winfnt(g, "Times New Roman");
    else if (option == 2)
      x11fnt(g, "STAN", "STAN");
    else
      call::complx(g);
    return;
  }
  if (device.can(Ability::kWindowsFonts) && option != 0) {
    if (option == 1)
      winfnt(g, "Times New Roman");
    else
      call::complx(g);
    return;
  }
  if (device.ps_fonts > 0)
    psfont(g, "Times-Roman");
  else
    call::complx(g);
}

}  // namespace plk
