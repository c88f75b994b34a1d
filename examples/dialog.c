/* A dialog: a title, a coloured heading, a name and a number field, a password, a toggle, a push
   button that writes into a scrolled log, and OK. After OK the values are read back, a
   stand-alone message shows them and a question asks whether to print them. */
#include <stdio.h>
#include <string.h>

#include "plakor.h"

static int log_id, name_id;

static void pressed(int id) {
  char name[257];
  (void)id;
  gwgtxt(name_id, name);
  swgtxt(log_id, name[0] ? name : "(no name yet)");
}

int main(void) {
  char text[257];
  swgtit("Plakor dialog");
  swghlp("Type a name and a number|then press OK.");
  swgwth(36);
  int top = wgini("VERT");
  swgclr(0.15, 0.25, 0.55, "BACK");
  swgclr(1, 1, 1, "FORE");
  wglab(top, "Values for the next plot");
  swgclr(0, 0, 0, "RESE");
  name_id = wgltxt(top, "Name:", "curve 1", 60);
  swgopt("FLOA", "VERI");
  int number_id = wgltxt(top, "Scale factor:", "2.5", 60);
  swgopt("NONE", "VERI");
  swgtyp("PASS", "TEXT");
  int secret_id = wgltxt(top, "Password:", "", 60);
  swgtyp("EDIT", "TEXT");
  int row = wgbas(top, "HORI");
  int grid_id = wgbut(row, "Grid lines", 1);
  int log_button = wgpbut(row, "Log the name");
  wgsep(top);
  log_id = wgstxt(top, 3, 5);
  wgok(top);
  swgcbk(log_button, pressed);
  wgfin();

  char message[400];
  gwgtxt(name_id, text);
  snprintf(message, sizeof message, "Name: %s|Scale factor: %g", text, (double)gwgflt(number_id));
  dwgmsg(message);
  if (dwgbut("Print the values?", 0) == 1) {
    printf("name: %s\n", text);
    printf("scale factor: %g\n", (double)gwgflt(number_id));
    gwgtxt(secret_id, text);
    printf("password characters: %d\n", (int)strlen(text));
    printf("grid lines: %d\n", gwgbut(grid_id));
  }
  return 0;
}
