// The settings of the text-to-PostScript converter: what the command line sets and the page
// layout reads. Lengths are plot units of 0.1 mm.
#pragma once
#include "core/byte_reader.hpp"

namespace aps {

// The largest values the switches and the dialog's fields take: lengths of 10 m, line distances
// of 100 character heights, a hundred million pages, lines or characters. Beyond them no page
// is meant, and the layout's arithmetic would leave the int range.
constexpr double kMaxCm = 1000;
constexpr double kMaxSpacing = 100;
constexpr double kMaxCount = 1e8;

struct ShiftCharacter {
  const char* keyword;  // the language keyword handed to the library
  bool on;
  char character;
};

struct ApsSettings {
  char cinp[257] = "";
  char cout[257] = "";
  char cqueue[257] = "";
  char cfont[81] = "Courier";
  int npage1 = 1, npages = 0, nmxpag = 0, nmxrec = 0;
  int nmxcha = 80, imxcha = 0;
  int nheigh = 22, iheigh = 0;
  double xlinsp = 1.82;
  int nxoffs = 100, nyoffs = 50, nxpag = 1820, nypag = 2750;
  int iform = 1, idouble = 0, iborder = 1, iheader = 1, itime = 1, icoding = 0;
  int iqueue = 0, iinp = 0, iout = 0, is_widget = 0;
  ShiftCharacter shifts[7] = {{"GERMAN", true, '~'}, {"FRENCH", false, 0}, {"DANISH", false, 0},
                              {"SPANISH", false, 0}, {"ACUTE", false, 0},  {"GRAVE", false, 0},
                              {"CIRCUM", false, 0}};
};

// Parses the command line into the settings; 0, or 1 after the messages of every refused argument.
int GetApsParameters(ApsSettings* s, char** argv, int argc);
// Converts (or prints) the input; 0 done, 1 no input, 2 no free output name, 3 kept (dialog),
// 4 an input that is no text (a folder, a device, a binary or too large a file: refused with its
// message), 5 no plot could be started for the output (after its message).
int Plkaps_X(ApsSettings* s);
// -1 unreadable, -2 no regular file, 501 when the first line begins with "%!", else 0.
int CheckFile(const char* path);
// The text laid out on PostScript pages in the file output; 0, or 1 after a message when the
// plot could not be started (an output that cannot be created).
int ConvertFile(const ApsSettings& s, plk::ByteReader text, const char* output);
// Tabs expanded to stops of 8, backspaces applied, newlines dropped; at most 1000 characters.
void ReplaceTabs(char* line);

}  // namespace aps
