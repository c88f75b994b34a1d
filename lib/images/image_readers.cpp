// What the image readers share: the whole file taken in through the checked reader, and the
// reader of each file type.
#include "images/image_readers.hpp"

#include <cstdio>

#include "images/file_type.hpp"

namespace plk {

int load_image_file(const char* path, OwnedBuffer<unsigned char>* data) {
  data->clear();
  std::FILE* f = path ? std::fopen(path, "rbe") : nullptr;
  if (!f) return kReadOpenFailed;
  ByteFile file;
  int result = kReadOk;
  if (!file.attach(f)) {
    result = kReadOpenFailed;
  } else {
    switch (file.read_new(0, file.size(), kMaxImageFile, data)) {
      case ReadResult::ok:
        break;
      case ReadResult::no_memory:
        result = kReadNoMemory;
        break;
      case ReadResult::short_read:
        result = kReadOpenFailed;
        break;
    }
  }
  std::fclose(f);
  return result;
}

int read_image(G_PLAKOR* g, int type, const char* path, const ReaderTarget& target) {
  switch (type) {
    case kFileBmp:
      return qqpibmp(g, path, target);
    case kFileGif:
      return qqpigif(g, path, target);
    case kFilePng:
      return qqpipng(g, path, target);
    case kFileTiff:
    case kFileTiffBands:
      return qqpitif(g, path, target);
    default:
      return kReadMalformed;
  }
}

}  // namespace plk
