// plkaps' page layout on any text: the first bytes choose the pages to a sheet, the coding, the
// characters and lines per page, the page range and the header and border; the rest is laid
// out onto the library's PostScript, written to /dev/null. Seeds: fuzz/corpus/plkaps_page_layout,
// made by make_program_text_seeds.py.
#include <cstdint>
#include <cstring>

#include "core/byte_reader.hpp"
#include "plkaps/aps_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  aps::ApsSettings s;
  static const int kForms[] = {1, 2, 4, 3};
  s.iform = kForms[data[0] & 3];
  s.icoding = data[0] >> 2 & 3;
  s.iborder = data[0] >> 4 & 1;
  s.iheader = data[0] >> 5 & 1;
  s.idouble = data[0] >> 6 & 1;
  s.itime = 0;  // the header's date would make runs differ
  if (data[1] & 0x80) s.nmxcha = 1 + (data[1] & 0x7F), s.imxcha = 1;
  s.nmxrec = data[2] & 0x1F;
  s.npage1 = data[3] & 3;
  s.npages = data[3] >> 2 & 3;
  s.nmxpag = data[3] >> 4;
  if (s.icoding == 3) s.shifts[1] = {"FRENCH", true, '^'};
  std::strcpy(s.cinp, "fuzz.txt");
  aps::ConvertFile(s, plk::ByteReader(data + 4, size - 4), "/dev/null");
  return 0;
}
