// plkgif, plkpng, plktif, plkbmp and plkimg: one image file shown, converted, printed or
// described. VIEWER_TYPE chooses the build (the file type code of its input format).
#include <cstring>

#include "common/utl_options.hpp"
#include "image_viewer/image_viewer.hpp"

namespace {
utl::UtlOptions opt;

constexpr const viewer::Build& this_build() {
  for (const viewer::Build& b : viewer::kBuilds)
    if (b.ftype == VIEWER_TYPE) return b;
  return viewer::kBuilds[0];
}
}  // namespace

int main(int argc, char** argv) {
  const viewer::Build& build = this_build();
  utl::SetDefaults(&opt);
  opt.ftype = build.ftype;
  utl::StringCopy(opt.prog, build.prog, utl::kKeyLen);
  opt.hostorder = utl::GetByteOrder();
  if (argc < 2) {
    opt.dialog = 1;
    viewer::ViewerDialog(&opt, build);
    return 0;
  }
  if (utl::GetOptions(&opt, argv, argc) != 0) return 1;
  return viewer::ViewerRun(&opt, build);
}
