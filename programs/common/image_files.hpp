// The image files of the utilities: their headers read into the option record and reported, and
// one image shown or converted with one plot cycle of the library.
#pragma once
#include "common/utl_options.hpp"

namespace plk {
class ByteFile;
}

namespace utl {

// What GetFileInfo finds.
enum FileInfoResult {
  kInfoOk = 0,           // the header read, the image data all there (or a type without a header)
  kInfoMissing = 1,      // the file cannot be opened
  kInfoWrongFormat = 2,  // not of its format
  kInfoCutHeader = 3,    // the file ends inside its header
  kInfoCutData = 4,      // the header read (its fields are set), but the file ends inside the image
  kInfoNoFile = 5        // a folder, a device or a pipe
};

// Header of opt->infile by opt->ftype (1 BMP, 2 GIF, 3 TIFF, 4 PNG, 5 raw bitmap) into the
// record, and whether the file holds the image data its header promises (the rows of an
// uncompressed image, the chunks up to IEND, the GIF blocks up to the trailer, the TIFF strips).
int GetFileInfo(UtlOptions* opt);
// The same on an open file (kInfoOk .. kInfoCutData).
int ReadImageHeader(UtlOptions* opt, const plk::ByteFile& file);
// The command line's message of a result other than kInfoOk; wrong_format is the program's own
// text for kInfoWrongFormat ("" for a general one).
void ReportFileInfo(const UtlOptions* opt, int result, const char* wrong_format);
// The header values on standard output, or in a message box.
void PrintFileInfo(const UtlOptions* opt);
int PrintFileInfoW(const UtlOptions* opt);
// The text of the header values (the box's form when for_box); empty for other types.
int FileInfoText(const UtlOptions* opt, bool for_box, char* buffer, int capacity);
// Shows opt->infile on opt->libdev, or converts it into opt->outfile (set to the name used);
// 1 after a message when the plot could not be started.
int ProcessImageFile(UtlOptions* opt);
// 16 x the first hexadecimal digit + the second; other characters count 0.
int GetIntFromHex(const char* two);

}  // namespace utl
