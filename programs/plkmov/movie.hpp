// plkmov's work: a list of image files shown one after another in one plot, paced on the wall
// clock when a rate is given.
#pragma once
#include "common/utl_options.hpp"

namespace mov {

// The names of the list file opt->infile (blanks removed, empty lines skipped), at most 10000.
int GetFilenames(utl::UtlOptions* opt);
// Shows the sequence; 0 when every image was shown, 1 otherwise.
int ProcessMovieFile(utl::UtlOptions* opt);
// The run of the command line and of each OK: 0 or 1.
int Plkmov_X(utl::UtlOptions* opt);
// Builds and runs the dialog.
void Plkmov_W(utl::UtlOptions* opt);
// The names read last (for the tests), and how many images the last run drew.
const char* FileName(int i);
int ImagesDrawn();

}  // namespace mov
