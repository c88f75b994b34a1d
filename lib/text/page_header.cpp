// paghdr: one line at a page corner with a text before and after the date, the time and the
// library version, in 0.6 of the character height, horizontal or along the page's side.
#include <cstdlib>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/text.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/date_texts.hpp"
#include "text/text_plot.hpp"

namespace plk {

void paghdr(G_PLAKOR* g, const char* c1, const char* c2, int iopt, int idir) {
  int pos = std::abs(iopt == -2147483647 - 1 ? 1 : iopt);
  if (jqqval(g, pos, 1, 4) != 0) pos = 1;
  if (jqqval(g, idir, 0, 1) != 0) idir = 1;

  // The date, month first with "/" for a negative position; the time; the library and version.
  char part[48];
  qqscpy(part, dddate(), 10);
  if (iopt < 0 && std::strlen(part) == 10) {
    const char d0 = part[0], d1 = part[1];
    part[0] = part[3];
    part[1] = part[4];
    part[3] = d0;
    part[4] = d1;
    part[2] = '/';
    part[5] = '/';
  }
  qqscat(part, ", ", 40);
  qqscat(part, ddtime(), 40);
  qqscat(part, ", PLAKOR ", 40);
  char version[16];
  qqfcha(getver(), 1, version, sizeof version, 0);
  qqscat(part, version, 40);
  qqscat(part, " ", 40);

  char header[133];
  header[0] = '\0';
  qqscat(header, c1 ? c1 : "", 132);
  qqscat(header, " ", 132);
  qqscat(header, part, 132);
  qqscat(header, c2 ? c2 : "", 132);

  const int old_height = g->nhchar, old_angle = g->nangle;
  int hh = static_cast<int>(0.6 * g->nhchar);
  if (hh < 1) hh = 1;
  call::height(g, hh);
  const int e = text_length(g, header);
  const int w = g->nxres, h = g->nyres;
  int x = 0, y = 0, a = 0;
  if (idir == 0) {
    x = pos == 1 || pos == 4 ? 100 : w - e - 100;
    y = pos <= 2 ? h - hh - 15 : 15;
  } else {
    static constexpr int kAngle[4] = {90, 270, 270, 90};
    a = kAngle[pos - 1];
    x = pos == 1 || pos == 4 ? 15 : w - 15;
    y = pos == 1 ? h - 100 : pos == 2 ? h - e - 100 : pos == 3 ? 100 : e + 100;
  }
  call::angle(g, a);
  qqmess(g, header, x, y);
  call::angle(g, old_angle);
  call::height(g, old_height);
}

}  // namespace plk
