// kebhlp: the KEB routines in a list, narrowed by category, and the description of the one
// clicked last beside it.
#include <cstdlib>
#include <string>

#include "common/utl_options.hpp"
#include "keb/keb_files.hpp"
#include "keb/keb_help.hpp"
#include "plakor.h"

namespace {

// Shared by both callbacks. clist2 must hold exactly the names on display, because ListCallback
// finds the clicked name by its position there.
keb::HelpState st;
int id_lis = -1;
int id_text = -1;
// Set in main and used again by SelectCallback for its selection dialog.
const char* cfont1 = "";
int nh1 = 0;

void ListCallback(int id) {
  const int entry = gwglis(id);
  char* name = utl::GetListItem(st.clist2.c_str(), entry, "\n");
  if (!name) return;
  const std::string text = keb::DescriptionText(&st, name);
  // The name from GetListItem belongs to this callback and is freed as soon as the text has been
  // built.
  std::free(name);
  // DescriptionText has already printed a message; the description shown before stays.
  if (text.empty()) return;
  swgatt(id_text, text.c_str(), "list");
  swglis(id_text, 0);
}

void SelectCallback(int) {
  std::string names;
  for (int i = 0; i < keb::kCategories; ++i) names += (i ? "\n" : "") + std::string(keb::kCategoryNames[i]);
  swgfnt(cfont1, nh1);
  swgwth(40);
  const int chosen = dwglis("KEBHLP", names.c_str(), 1);
  if (dwgerr() != 0) return;
  // The choice counts from 1 and the categories from 0: the third entry, "KEB Commands", is
  // category 2, and the first, "No Selection", brings back all routines.
  const std::string list = keb::GetSelection(st, chosen - 1);
  // A category without routines leaves both lists as they are.
  if (list.empty()) return;
  st.clist2 = list;
  swgatt(id_lis, st.clist2.c_str(), "list");
  // The old description may belong to a routine no longer listed, so it is cleared.
  swgatt(id_text, " ", "list");
  swglis(id_lis, 0);
  swglis(id_text, 0);
}

}  // namespace

int main(int argc, char** argv) {
  keb::Switches sw;
  if (keb::GetParameters(argv, argc, "kebhlp", &sw) != 0) return 1;
  if (sw.ivers) {
    utl::PrintVersion("KEBHLP");
    return 0;
  }
  st.folder = keb::TextFolder("hlp");
  if (keb::GetContents(&st) == 0) return 1;
  st.clist2 = keb::GetSelection(st, 0);
  // Index lines that all begin with a blank give no names, although GetContents counted them.
  if (st.clist2.empty()) return 1;
  const std::string help =
      keb::HelpText("The program KEBHLP prints the description\nof a KEB routine on the screen.\n\n");

  int nw = 0, nh = 0;
  getscr(&nw, &nh);
  // A screen at most 800 wide gets the small layout even without -S.
  const bool small = nw <= 800 || sw.ismall;
  cfont1 = small ? "*-Helvetica-Bold-R-Normal--12*1" : "*-Helvetica-Bold-R-Normal--14*1";
  nh1 = small ? 14 : 16;
  const char* cfont2 = small ? "*-Courier-*-R-Normal--14*1" : "*-Courier-*-R-Normal--18*1";
  const int nh2 = small ? 16 : 18;
  const int width = small ? 730 : 880, height = small ? 470 : 550;
  // The two lists together are 10 narrower than the window: 720 of 730, or 870 of 880.
  const int list_w = small ? 100 : 120, text_w = small ? 620 : 750;

  swgtit("KEBHLP");
  swghlp(help.c_str());
  swgpop("nook");
  swgwin(0, 0, width, height + 50);
  const int main_id = wgini("form");
  // The names and the description lines are joined with "\n", so the separator is set before
  // either list is created.
  swgmix("\n", "sep");
  // The category choice: an entry of the menu bar that calls its routine when clicked.
  swgtyp("string", "popup");
  swgcbk(wgpop(main_id, "Select"), SelectCallback);
  swgtyp("scroll", "list");
  swgwin(0, 0, list_w, height);
  swgfnt(cfont1, nh1);
  id_lis = wglis(main_id, st.clist2.c_str(), 0);
  swgcbk(id_lis, ListCallback);
  swgfnt(cfont2, nh2);
  swgwin(list_w, 0, text_w, height);
  id_text = wglis(main_id, " ", 0);
  // Both list ids and the callbacks must be set before this call, since the callbacks write to the
  // widgets through id_lis and id_text.
  wgfin();
  return 0;
}
