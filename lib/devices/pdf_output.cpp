// Byte output of the PDF writer: the open stream's buffer, the growing memory buffer or the file,
// Every size is computed in 64 bits and checked before it is used.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/number_out.hpp"
#include "devices/pdf_state.hpp"

namespace plk {

namespace {

// The destination below the streams: memory buffer (growing in fixed steps, never past INT_MAX
// bytes so that its size can be handed out as an int) or file.
void sink(PdfState* p, const unsigned char* bytes, std::size_t n) {
  if (n == 0) return;
  if (p->lmem) {
    if (!p->lover) {
      const std::uint64_t need = static_cast<std::uint64_t>(p->nmem) + n;
      if (need > p->mxmem) {
        const std::uint64_t steps = (need - p->mxmem + kPdfMemoryStep - 1) / kPdfMemoryStep;
        const std::uint64_t cap = p->mxmem + steps * kPdfMemoryStep;
        void* grown = cap <= INT_MAX ? std::realloc(p->pmem, static_cast<std::size_t>(cap)) : nullptr;
        if (!grown) {
          p->lover = 1;  // from now on only the length is counted
        } else {
          p->pmem = static_cast<unsigned char*>(grown);
          p->mxmem = static_cast<std::size_t>(cap);
        }
      }
      if (!p->lover && p->pmem) {
        std::memcpy(p->pmem + p->nmem, bytes, n);
        p->nmem += n;
      }
    }
  } else if (p->pfile) {
    // The many short pieces of a page (one per path point) are gathered into blocks.
    if (p->pblk && p->nblk + n > kPdfFileBlock) pdf_flush_block(p);
    if (p->pblk && n < kPdfFileBlock) {
      std::memcpy(p->pblk + p->nblk, bytes, n);
      p->nblk += n;
    } else if (std::fwrite(bytes, 1, n, p->pfile) != n) {
      p->lwerr = 1;
    }
  }
  p->nbytes += static_cast<std::int64_t>(n);
  if (p->nbytes > kPdfMaxFile) p->lwerr = 1;  // the xref could not point past here
}

// Image data are held to the declared W x H x 3 bytes: the object's /Length must stay true.
std::size_t image_room(const PdfState* p, std::size_t n) {
  const std::int64_t left = p->nimgsz - p->nimgb;
  if (left <= 0) return 0;
  return static_cast<std::uint64_t>(left) < n ? static_cast<std::size_t>(left) : n;
}

}  // namespace

void pdf_flush_block(PdfState* p) {
  if (p->nblk > 0 && p->pfile && std::fwrite(p->pblk, 1, p->nblk, p->pfile) != p->nblk) p->lwerr = 1;
  p->nblk = 0;
}

std::int64_t qqpdfbuf(PdfState* p, const void* bytes, std::int64_t n) {
  if (!p || !bytes) return 0;
  if (n < 0) n = static_cast<std::int64_t>(std::strlen(static_cast<const char*>(bytes)));
  if (n == 0) return 0;
  const auto* src = static_cast<const unsigned char*>(bytes);
  auto left = static_cast<std::size_t>(n);
  if (p->lstrm && p->limage) {
    const std::size_t take = image_room(p, left);
    if (p->lbuf && p->pstrm)
      std::memcpy(p->pstrm + p->nimgb, src, take);
    else
      sink(p, src, take);
    p->nimgb += static_cast<std::int64_t>(take);
    return n;
  }
  if (p->lstrm && p->lbuf && p->pstrm) {
    // A content stream that would overflow its buffer ends; the page goes on in a new one.
    while (left > 0) {
      if (p->nstrm + left > p->mxstrm && p->nstrm > 0) {
        p->lfull = 1;
        qqpdfadd(p, 1, 2);
        qqpdfadd(p, 1, 1);
        if (!(p->lstrm && p->lbuf && p->pstrm)) {  // the new stream is not buffered
          sink(p, src, left);
          return n;
        }
      }
      const std::size_t room = p->mxstrm - p->nstrm;
      const std::size_t take = left < room ? left : room;
      std::memcpy(p->pstrm + p->nstrm, src, take);
      p->nstrm += take;
      src += take;
      left -= take;
    }
    return n;
  }
  sink(p, src, left);
  return n;
}

// ---- operator text ---------------------------------------------------------------------------

void PdfText::blank() {
  if (n_ > 0 && buf_[n_ - 1] != '\n') buf_[n_++] = ' ';
}

PdfText& PdfText::text(const char* s) {
  while (*s && n_ < kMax) buf_[n_++] = *s++;
  return *this;
}

PdfText& PdfText::number(double v, int ndec) {
  if (n_ > kMax) return *this;
  blank();
  n_ = static_cast<int>(numout::fixed(buf_ + n_, v, ndec) - buf_);
  return *this;
}

PdfText& PdfText::integer(std::int64_t v) {
  if (n_ > kMax) return *this;
  blank();
  n_ = static_cast<int>(numout::integer(buf_ + n_, v) - buf_);
  return *this;
}

PdfText& PdfText::tight(std::int64_t v) {
  if (n_ > kMax) return *this;
  n_ = static_cast<int>(numout::integer(buf_ + n_, v) - buf_);
  return *this;
}

PdfText& PdfText::byte(char c) {
  if (n_ < kMax) buf_[n_++] = c;
  return *this;
}

void PdfText::put(PdfState* p) {
  qqpdfbuf(p, buf_, n_);
  n_ = 0;
}

}  // namespace plk
