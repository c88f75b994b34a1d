// plkmov: the images named in a list file shown one after another in one window.
#include "common/utl_options.hpp"
#include "plkmov/movie.hpp"

namespace {
utl::UtlOptions opt;
}

int main(int argc, char** argv) {
  utl::SetDefaults(&opt);
  opt.ftype = utl::kTypeMovie;
  utl::StringCopy(opt.prog, "plkmov", utl::kKeyLen);
  if (argc < 2) {
    opt.dialog = 1;
    mov::Plkmov_W(&opt);
    return 0;
  }
  if (utl::GetOptions(&opt, argv, argc) != 0) return 1;
  return mov::Plkmov_X(&opt);
}
