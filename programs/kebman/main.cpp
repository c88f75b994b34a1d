// kebman: the KEB manual's contents in a list, and the manual text from the section clicked
// to the end of its chapter beside it.
#include <string>

#include "common/utl_options.hpp"
#include "keb/keb_files.hpp"
#include "keb/keb_manual.hpp"
#include "plakor.h"

namespace {

// Loads the manual's contents and its first chapter, then shows them in two list widgets side by
// side. A click in the left list runs ListCallback, which asks keb::SectionText for the text and
// puts it into the right one. The callback gets nothing but a widget id, so the manual's state and
// the right list's id are shared here at file level.
keb::ManualState st;
int id_text = -1;

void ListCallback(int id) {
  const std::string text = keb::SectionText(&st, gwglis(id));
  // With no text for the entry, the right list keeps what it shows.
  if (text.empty()) return;
  swgatt(id_text, text.c_str(), "list");
  swglis(id_text, 0);
}

}  // namespace

int main(int argc, char** argv) {
  keb::Switches sw;
  if (keb::GetParameters(argv, argc, "kebman", &sw) != 0) return 1;
  if (sw.ivers) {
    utl::PrintVersion("KEBMAN");
    return 0;
  }
  st.folder = keb::TextFolder("man");
  if (keb::GetContents(&st) == 0) return 1;
  std::string contents;
  for (const std::string& entry : st.clist) contents += (contents.empty() ? "" : "\n") + entry;
  const std::string help = keb::HelpText(
      "The program  KEBMAN prints an ASCII\nversion of the PLAKOR KEB manual on the\nscreen.\n \n");
  // Chapter 1 is fetched before any widget is made, so a failure ends the program without opening
  // a window.
  if (keb::GetChapterText(&st, 1) == 0) {
    utl::PrintMessage(("<<<< The chapter " + st.folder + "kebman1.txt holds no line!").c_str(), "kebman");
    return 1;
  }
  const std::string first = keb::ListText(st.cray);

  int nw = 0, nh = 0;
  getscr(&nw, &nh);
  const bool small = nw <= 800 || sw.ismall;
  const char* cfont1 = small ? "*-Helvetica-Bold-R-Normal--12*1" : "*-Helvetica-Bold-R-Normal--14*1";
  const int nh1 = small ? 14 : 16;
  const char* cfont2 = small ? "*-Courier-*-R-Normal--14*1" : "*-Courier-*-R-Normal--18*1";
  const int nh2 = small ? 16 : 18;
  const int width = small ? 780 : 950, height = small ? 470 : 550;
  const int list_w = small ? 185 : 230, text_w = small ? 580 : 710;

  swgtit("KEBMAN");
  swghlp(help.c_str());
  swgpop("nook");
  swgwin(0, 0, width, height + 50);
  const int main_id = wgini("form");
  // The contents are joined with newlines, so the separator has to be set before wglis splits them
  // into entries.
  swgmix("\n", "sep");
  swgtyp("scroll", "list");
  swgwin(0, 0, list_w, height);
  swgfnt(cfont1, nh1);
  const int id_lis = wglis(main_id, contents.c_str(), 1);
  swgcbk(id_lis, ListCallback);
  swgfnt(cfont2, nh2);
  swgwin(list_w, 0, text_w, height);
  id_text = wglis(main_id, first.c_str(), 0);
  wgfin();
  return 0;
}
