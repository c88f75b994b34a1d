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
    // Read into a block of its own, so that a large one is given huge pages before it is filled.
    if (file.size() > kMaxImageFile || !data->allocate(file.size())) {
      result = kReadNoMemory;
    } else {
      advise_large_block(data->data(), file.size());
      if (file.read_into(0, data->data(), file.size()) != ReadResult::ok) {
        data->clear();
        result = kReadOpenFailed;
      }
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
