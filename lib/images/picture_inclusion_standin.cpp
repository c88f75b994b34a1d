// Stand-in for the file inclusion (see picture_inclusion.hpp): the file is checked and framed,
// nothing of it is drawn. The image readers and the inclusion replace this file.
#include "images/picture_inclusion.hpp"

#include "core/messages.hpp"
#include "devices/areas.hpp"
#include "devices/device_table.hpp"
#include "images/file_type.hpp"

namespace plk {

void incfil(G_PLAKOR* g, const char* path) {
  const int type = qqchkfil(g, path, nullptr, nullptr);
  if (type == kFileUnreadable) {
    warnin(g, 36);
    return;
  }
  const bool picture = type == kFileBmp || type == kFileGif || type == kFilePng || type == kFileTiff;
  if (!picture && type != kFileGkspak && type != kFileCgm) {
    warnin(g, 56);
    return;
  }
  if (picture && !device_can(g, Ability::kPictures)) {
    warnin(g, 40);
    return;
  }
  if (g->nfra == 0) return;
  if (g->imfbox == 1)
    dframe(g, g->nxmf, g->nymf, g->nwmf, g->nhmf, g->nfra, 0);
  else
    dframe(g, 0, 0, g->nxres, g->nyres, g->nfra, 0);
}

}  // namespace plk
