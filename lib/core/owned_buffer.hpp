// OwnedBuffer: the one owning block of the library's readers and large work arrays (the tables
// of a font, a glyph's outline, a file read whole, the z-buffer, widget lists). It holds n
// elements of a trivially copyable type from the C allocator, frees them when it goes, and is
// moved, never copied. A failed allocation is an empty buffer, never an exception: the caller
// tests it and reports "no memory" as its own warning. Sizes are 64-bit and checked against the
// address space before anything is asked of the allocator.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace plk {

template <class T>
class OwnedBuffer {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "an OwnedBuffer holds plain values");

 public:
  OwnedBuffer() = default;
  ~OwnedBuffer() { std::free(data_); }
  OwnedBuffer(OwnedBuffer&& o) noexcept : data_(o.data_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = 0;
  }
  OwnedBuffer& operator=(OwnedBuffer&& o) noexcept {
    if (this != &o) {
      std::free(data_);
      data_ = o.data_;
      size_ = o.size_;
      o.data_ = nullptr;
      o.size_ = 0;
    }
    return *this;
  }
  OwnedBuffer(const OwnedBuffer&) = delete;
  OwnedBuffer& operator=(const OwnedBuffer&) = delete;

  // Replaces the contents with n elements, left as the allocator gives them (zeroed: all bits
  // 0). False, and the buffer empty, when they cannot be had. Zero elements still take a block,
  // so that success always means a buffer.
  bool allocate(std::uint64_t n) { return take(n, false); }
  bool allocate_zeroed(std::uint64_t n) { return take(n, true); }
  // Keeps the first min(n, size) elements and makes room for n; the new ones are unset. False,
  // and the buffer as it was, when the room cannot be had.
  bool resize(std::uint64_t n) {
    if (!fits(n)) return false;
    void* p = std::realloc(data_, bytes(n));
    if (!p) return false;
    data_ = static_cast<T*>(p);
    size_ = static_cast<std::size_t>(n);
    return true;
  }
  void clear() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return data_ == nullptr; }
  explicit operator bool() const { return data_ != nullptr; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  static bool fits(std::uint64_t n) { return n <= SIZE_MAX / sizeof(T); }
  static std::size_t bytes(std::uint64_t n) { return n ? static_cast<std::size_t>(n) * sizeof(T) : 1; }
  bool take(std::uint64_t n, bool zeroed) {
    clear();
    if (!fits(n)) return false;
    void* p = zeroed ? std::calloc(bytes(n), 1) : std::malloc(bytes(n));
    if (!p) return false;
    data_ = static_cast<T*>(p);
    size_ = static_cast<std::size_t>(n);
    return true;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace plk
