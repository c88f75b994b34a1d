// The dialog's texts of the text converter and its init file "plkaps.ini" in the home folder.
#pragma once
#include <string>

#include "plkaps/aps_settings.hpp"

namespace aps {

// What the dialog's fields hold, as texts; the flags and lists live in ApsSettings.
struct DialogTexts {
  char cpage1[13], cpages[13], cmxpage[13], clines[13], cmxchar[13], csize[13], clinspc[13];
  char cleft[13], ctop[13], cwidth[13], clength[13];
  char shift[7][5];  // German, French, Danish, Spanish, Acute, Grave, Circum
  int iformat;       // the page-format box: 1, 2, 3 (four pages)
  int ifont;         // index of cfont in the font list
};

constexpr int kFonts = 32;
extern const char* const kFontNames[kFonts];
extern const char* const kCodingNames[4];

// The dialog defaults of the texts and of the flags they go with (cinp, cqueue and idouble stay).
void SetApsDefaults(DialogTexts* t, ApsSettings* s);
// HOME + "/plkaps.ini"; empty without HOME, and empty after a message when it does not fit
// the 256 characters of the name (a cut path would name another file).
std::string InitFilePath(void (*message)(const char*));
// Reads the init file into the texts and settings; each refused line gives a message.
void ReadOptions(const std::string& path, DialogTexts* t, ApsSettings* s, void (*message)(const char*));
// The same on the init file's bytes.
void ReadOptionLines(plk::ByteReader text, DialogTexts* t, ApsSettings* s, void (*message)(const char*));
// Writes the init file from scratch; false after a message when it cannot be created.
bool SaveOptions(const std::string& path, const DialogTexts& t, const ApsSettings& s, void (*message)(const char*));

}  // namespace aps
