// The image files of the utilities: their headers read into the option record and reported, and
// one image shown or converted with one plot cycle of the library.
#pragma once
#include "common/utl_options.hpp"

namespace plk {
class ByteFile;
}

namespace utl {

// Header of opt->infile by opt->ftype (1 BMP, 2 GIF, 3 TIFF, 4 PNG, 5 raw bitmap) into the
// record: 0 read (or a type without a header of interest), 1 cannot be opened, 2 not of its
// format. A GIF file that ends inside its header ends the program.
int GetFileInfo(UtlOptions* opt);
// The same on an open file: 3 for a file that ends inside its header.
int ReadImageHeader(UtlOptions* opt, const plk::ByteFile& file);
// The header values on standard output, or in a message box.
void PrintFileInfo(const UtlOptions* opt);
int PrintFileInfoW(const UtlOptions* opt);
// The text of the header values (the box's form when for_box); empty for other types.
int FileInfoText(const UtlOptions* opt, bool for_box, char* buffer, int capacity);
// Shows opt->infile on opt->libdev, or converts it into opt->outfile (set to the name used).
void ProcessImageFile(UtlOptions* opt);
// 16 x the first hexadecimal digit + the second; other characters count 0.
int GetIntFromHex(const char* two);

}  // namespace utl
