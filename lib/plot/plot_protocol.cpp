// The end-of-plot protocol: a box of the library version, the date and time, the page and file
// formats, the vector and warning counts and the names of the plot file and the error file,
// printed to the message output.
#include "plot/plot_protocol.hpp"

#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/date_texts.hpp"

namespace plk {

namespace {
constexpr int kBoxMax = 700;  // the protocol box holds at most 650 characters
}  // namespace

void print_protocol(G_PLAKOR* g, int m) {
  qqmutex(0);
  dprcol(g, m);
  qqmutex(1);
}

// ---- the protocol box -----------------------------------------------------------------------------

void dprcol(G_PLAKOR* g, int m) {
  if (g->nunit == 0 || g->iproto == 0) return;
  constexpr int kMax = kBoxMax - 1;
  char box[kBoxMax] = "";
  char rule[68];
  std::memset(rule, '<', 66);
  rule[66] = '\0';
  char num[32];

  qqscat(box, "\n ", kMax);
  qqscat(box, rule, kMax);

  qqscat(box, "\n <<                END OF PLAKOR / VERSION ", kMax);
  qqfcha(getver(), 1, num, sizeof num, 4);
  qqscat(box, num, kMax);
  const int patch = getplv();
  if (patch == 0) {
    qqscat(box, "   ", kMax);
  } else {
    char p[16] = ".";
    qqicha(patch, p + 1, 8, 0, 0);
    append_padded(box, p, 3, true, kMax);
  }
  qqscat(box, "               <<", kMax);

  qqscat(box, "\n <<  Date    : ", kMax);
  append_padded(box, dddate(), 10, false, kMax);
  qqscat(box, "  Time    : ", kMax);
  append_padded(box, ddtime(), 8, false, kMax);
  qqscat(box, "  Pageformat: ", kMax);
  append_padded(box, g->cpage, 4, false, kMax);
  qqscat(box, "  <<", kMax);

  qqscat(box, "\n <<  Vectors : ", kMax);
  qqicha(g->nplvec, num, sizeof num, 0, 0);
  append_padded(box, num, 10, true, kMax);
  qqscat(box, "  Warnings: ", kMax);
  qqicha(g->nplerr, num, sizeof num, 0, 0);
  append_padded(box, num, 8, true, kMax);
  qqscat(box, "  Fileformat: ", kMax);
  append_padded(box, g->cmeta, 4, false, kMax);
  qqscat(box, "  <<", kMax);

  if (g->nnans != 0) {
    qqscat(box, "\n <<  NaN     : ", kMax);
    qqicha(g->nnans, num, sizeof num, 0, 0);
    append_padded(box, num, 48, true, kMax);
    qqscat(box, "  <<", kMax);
  }

  auto file_line = [&](const char* label, const char* name, bool with_name) {
    char text[64];
    qqscpy(text, label, 63);
    if (with_name) {
      char cut[49];
      qqscpy(cut, name, 48);
      qqscat(text, cut, 63);
    }
    qqscat(box, "\n <<  ", kMax);
    append_padded(box, text, 58, true, kMax);
    qqscat(box, "  <<", kMax);
  };
  if (m == 10) {
    file_line("Err-file: ", g->cerrfl, true);
  } else {
    file_line("Metafile: ", g->cfil, m != 0);
    if (m >= 10) file_line("Err-file: ", g->cerrfl, true);
  }

  qqscat(box, "\n ", kMax);
  qqscat(box, rule, kMax);
  qqscat(box, "\n\n", kMax);
  qqprint(g, box);
}

}  // namespace plk
