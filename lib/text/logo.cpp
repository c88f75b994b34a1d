// veklogo: the logo picture of the data folder's "vek" folder, placed in a box of its size
// through the file inclusion.
#include <string>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/emblem.hpp"
#include "generated/bodies/file_options.hpp"
#include "generated/bodies/image_files.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

struct LogoSize {
  int size;
  int note_w, note_h;  // the box of the kind NOTE in plot units
  int text_w, text_h;  // and of the kind TEXT
};
constexpr LogoSize kLogos[] = {{100, 100, 40, 100, 58},  {125, 124, 52, 124, 71},  {150, 149, 65, 148, 82},
                               {175, 176, 76, 176, 96},  {200, 200, 100, 200, 120}, {300, 300, 130, 300, 170}};

}  // namespace

void veklogo(G_PLAKOR* g, int nx, int ny, int nsize, const char* copt) {
  if (!device_can(g, Ability::kPictures)) {
    warnin(g, 40);  // no picture can be included on this device
    return;
  }
  const int kind = jqqind(g, "NOTE+TEXT", 2, copt);
  if (kind == 0) return;
  char folder[257];
  const bool have_folder = data_folder(g, folder, sizeof folder) == 0;
  const LogoSize* logo = nullptr;
  for (const LogoSize& l : kLogos)
    if (l.size == nsize) logo = &l;
  if (!logo) {
    qqserr(g, "Bad size for VEK logo");
    warnin(g, 152);
    return;
  }
  if (!have_folder) {  // the folder's path is too long to name a file in it
    warnin(g, 36);
    return;
  }
  int w = kind == 1 ? logo->note_w : logo->text_w;
  int h = kind == 1 ? logo->note_h : logo->text_h;
  const int scale = device_row(g->ndev).picture_scale;
  w *= scale;
  h *= scale;
  const std::string path =
      std::string(folder) + "/vek/logo" + std::to_string(nsize) + (kind == 2 ? "t" : "") + ".gif";
  const int frame = g->nfra;
  g->nfra = 0;  // the inclusion draws no frame around the picture
  filbox(g, nx, ny, w, h);
  incfil(g, path.c_str());
  g->nfra = frame;
}

}  // namespace plk
