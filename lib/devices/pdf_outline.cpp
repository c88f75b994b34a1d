// Bookmarks of the PDF writer: the list that qqpdf9 collects during the document, and the outline
// objects written at the end of the file. The outline is a tree: the parent of a bookmark is the
// nearest earlier one of a lower level, siblings share their parent, and every entry links its
// first and last child and counts its descendants.
#include <cstdlib>
#include <cstring>

#include "devices/pdf.hpp"
#include "devices/pdf_state.hpp"

namespace plk {

namespace {

constexpr int kMaxBookmarks = 1000000;

// The title as a literal string: backslash and parentheses escaped, control characters in octal,
// so that no title can end the string early or break the file.
void put_title(PdfState* p, const char* title) {
  char chunk[512];
  int n = 0;
  for (const unsigned char* s = reinterpret_cast<const unsigned char*>(title ? title : ""); *s; ++s) {
    if (n > static_cast<int>(sizeof chunk) - 8) {
      qqpdfbuf(p, chunk, n);
      n = 0;
    }
    const unsigned c = *s;
    if (c == '\\' || c == '(' || c == ')') {
      chunk[n++] = '\\';
      chunk[n++] = static_cast<char>(c);
    } else if (c < 32 || c == 127) {
      chunk[n++] = '\\';
      chunk[n++] = static_cast<char>('0' + ((c >> 6) & 7));
      chunk[n++] = static_cast<char>('0' + ((c >> 3) & 7));
      chunk[n++] = static_cast<char>('0' + (c & 7));
    } else {
      chunk[n++] = static_cast<char>(c);
    }
  }
  qqpdfbuf(p, chunk, n);
}

}  // namespace

void pdf_free_bookmarks(PdfState* p) {
  if (!p) return;
  for (int i = 0; i < p->nmark; ++i) std::free(p->pmarks[i].title);
  std::free(p->pmarks);
  p->pmarks = nullptr;
  p->nmark = 0;
  p->mxmark = 0;
}

void qqpdf9(G_PLAKOR* g, const char* title, int level, int* status) {
  int dummy = 0;
  if (!status) status = &dummy;
  auto* p = static_cast<PdfState*>(g->ppdfst);
  if (level < 0 || level > 4) {
    *status = 1;
    return;
  }
  if (!p || !p->lopen) {
    *status = 4;  // there is no document to hold the bookmark
    return;
  }
  // Every level above the new one must have a bookmark already.
  bool seen[5] = {};
  for (int i = 0; i < p->nmark; ++i) {
    const int l = p->pmarks[i].level;
    if (l >= 0 && l <= 4) seen[l] = true;
  }
  for (int l = 0; l < level; ++l)
    if (!seen[l]) {
      *status = 2;
      return;
    }
  if (p->nmark >= kMaxBookmarks) {
    *status = 3;
    return;
  }
  if (p->nmark == p->mxmark) {
    const int cap = p->mxmark < 16 ? 16 : p->mxmark * 2;
    void* grown = std::realloc(p->pmarks, static_cast<std::size_t>(cap) * sizeof(PdfBookmark));
    if (!grown) {
      *status = 3;
      return;
    }
    p->pmarks = static_cast<PdfBookmark*>(grown);
    p->mxmark = cap;
  }
  const char* t = title ? title : "";
  const std::size_t len = std::strlen(t);
  char* copy = static_cast<char*>(std::malloc(len + 1));
  if (!copy) {
    *status = 4;
    return;
  }
  std::memcpy(copy, t, len + 1);
  p->pmarks[p->nmark++] = PdfBookmark{level, p->npage, copy};
  *status = 0;
}

int pdf_write_outlines(PdfState* p) {
  const int count = p->nmark;
  if (count < 1 || !p->pmarks) return 0;

  // Work arrays in one block (no exceptions in the library): page objects in page order, then
  // per bookmark its parent (-1 the root), siblings, first and last child, descendants, and the
  // stack of open ancestors.
  int npages = 0;
  for (int n = 3; n < p->nobj && n < p->mxobj; ++n)
    if (p->iobjkd && p->iobjkd[n] == PDF_PAGE) ++npages;
  const std::size_t cells = static_cast<std::size_t>(npages) + 7 * static_cast<std::size_t>(count);
  int* work = static_cast<int*>(std::malloc(cells * sizeof(int)));
  if (!work) {
    p->lnomem = 1;
    return 0;
  }
  int* pages = work;
  int* parent = pages + npages;
  int* prev = parent + count;
  int* next = prev + count;
  int* first = next + count;
  int* last = first + count;
  int* descendants = last + count;
  int* stack = descendants + count;
  for (int n = 3, k = 0; n < p->nobj && n < p->mxobj; ++n)
    if (p->iobjkd[n] == PDF_PAGE) pages[k++] = n;
  for (int j = 0; j < count; ++j) parent[j] = prev[j] = next[j] = first[j] = last[j] = -1, descendants[j] = 0;

  int depth = 0;
  int root_first = -1, root_last = -1;
  for (int j = 0; j < count; ++j) {
    const int e = p->pmarks[j].level;
    while (depth > 0 && p->pmarks[stack[depth - 1]].level >= e) --depth;
    const int up = depth > 0 ? stack[depth - 1] : -1;
    parent[j] = up;
    int& head = up < 0 ? root_first : first[up];
    int& tail = up < 0 ? root_last : last[up];
    if (head < 0) head = j;
    if (tail >= 0) {
      next[tail] = j;
      prev[j] = tail;
    }
    tail = j;
    for (int a = up; a >= 0; a = parent[a]) ++descendants[a];
    stack[depth++] = j;
  }

  const int root = p->nobj;
  auto object = [root](int j) { return root + 1 + j; };
  qqpdfobj(p, root, PDF_OTHER);
  pdf_put(p, "<< /Type /Outlines\n");
  PdfText().text("   /First").integer(object(root_first)).text(" 0 R\n").put(p);
  PdfText().text("   /Last").integer(object(root_last)).text(" 0 R\n").put(p);
  PdfText().text("   /Count").integer(count).text("\n").put(p);
  pdf_put(p, ">>\n");
  pdf_put(p, "endobj\n");

  for (int j = 0; j < count; ++j) {
    qqpdfobj(p, object(j), PDF_OUTLINE);
    pdf_put(p, "<< /Title (");
    put_title(p, p->pmarks[j].title);
    pdf_put(p, ")\n");
    PdfText().text("   /Parent").integer(parent[j] < 0 ? root : object(parent[j])).text(" 0 R\n").put(p);
    if (prev[j] >= 0) PdfText().text("   /Prev").integer(object(prev[j])).text(" 0 R\n").put(p);
    if (next[j] >= 0) PdfText().text("   /Next").integer(object(next[j])).text(" 0 R\n").put(p);
    if (first[j] >= 0) {
      PdfText().text("   /First").integer(object(first[j])).text(" 0 R\n").put(p);
      PdfText().text("   /Last").integer(object(last[j])).text(" 0 R\n").put(p);
      PdfText().text("   /Count").integer(descendants[j]).text("\n").put(p);
    }
    int page = p->pmarks[j].page;
    if (page < 1) page = 1;
    if (page > npages) page = npages;
    const int page_object = npages > 0 ? pages[page - 1] : 0;
    PdfText().text("   /Dest [").tight(page_object).text(" 0 R /XYZ 0").integer(p->nmedh).text(" 0]\n").put(p);
    pdf_put(p, ">>\n");
    pdf_put(p, "endobj\n");
  }
  std::free(work);
  return root;
}

}  // namespace plk
