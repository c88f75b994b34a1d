// The error file: opened lazily by the first message when the settings ask for one, closed at
// the end of every plot.
#include "plot/error_file.hpp"

#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "plot/plot_files.hpp"

namespace plk {

const ErrorFileEntry kErrorFile{qqerrfil};

void qqerrfil(G_PLAKOR* g) {
  if ((g->iwinap != 1 && g->ierrdv == 0) || g->ierrop != 0) return;
  if (g->ierrfl == 0) qqscpy(g->cerrfl, "plakor.err", 256);

  std::FILE* f = nullptr;
  qqmutex(0);
  if (std::strcmp(g->cerrfl, "/dev/null") == 0)
    f = std::fopen("/dev/null", g->ierrdv == 2 ? "a" : "w");
  else if (g->ierrdv == 2)
    f = std::fopen(g->cerrfl, "a");
  else
    create_new_file(g, g->cerrfl, "w", &f);  // refused or failed: f stays null
  qqmutex(1);
  if (!f) return;  // messages stay on their previous output
  g->perrfl = f;
  g->punit = f;
  g->ierrop = 1;
}

void close_error_file(G_PLAKOR* g) {
  if (g->perrfl) {
    if (g->punit == g->perrfl) g->punit = nullptr;
    std::fclose(g->perrfl);
    g->perrfl = nullptr;  // a closed stream is never handed to the next plot's messages
  }
  g->ierrop = 0;
  if (g->nunit == 17) g->nunit = 6;
}

}  // namespace plk
