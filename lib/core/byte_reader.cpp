// Checked reads of file ranges for the readers of outside data (see byte_reader.hpp).
#include "core/byte_reader.hpp"

#include <sys/types.h>


namespace plk {

bool ByteFile::attach(std::FILE* fp) {
  fp_ = nullptr;
  size_ = 0;
  if (!fp || fseeko(fp, 0, SEEK_END) != 0) return false;
  const off_t end = ftello(fp);
  if (end < 0 || fseeko(fp, 0, SEEK_SET) != 0) return false;
  fp_ = fp;
  size_ = static_cast<std::uint64_t>(end);
  return true;
}

ReadResult ByteFile::read_into(std::uint64_t offset, void* out, std::uint64_t length) const {
  if (!fp_ || offset > size_ || length > size_ - offset) return ReadResult::short_read;
  if (length == 0) return ReadResult::ok;
  if (offset > static_cast<std::uint64_t>(INT64_MAX) || fseeko(fp_, static_cast<off_t>(offset), SEEK_SET) != 0)
    return ReadResult::short_read;
  // The file may have shrunk since it was measured: fread's count is the final word.
  if (std::fread(out, 1, static_cast<std::size_t>(length), fp_) != length) return ReadResult::short_read;
  return ReadResult::ok;
}

ReadResult ByteFile::read_new(std::uint64_t offset, std::uint64_t length, std::uint64_t cap,
                              OwnedBuffer<unsigned char>* out) const {
  out->clear();
  if (!fp_ || offset > size_ || length > size_ - offset) return ReadResult::short_read;
  if (length > cap || !out->allocate(length)) return ReadResult::no_memory;
  const ReadResult r = read_into(offset, out->data(), length);
  if (r != ReadResult::ok) out->clear();
  return r;
}

}  // namespace plk
