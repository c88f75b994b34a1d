// The PLY export (see ply_export.hpp): the faces of the polygon sink collected in one state record
// hung from pplyst, shared vertices found through a hash of position and colour, and the ASCII
// file written through one buffer with locale-free number text.
#include "render3d/ply_export.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "axes3d/coordinates.hpp"
#include "core/colour_numbers.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/ply_export.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr int64_t kFirstVertices = 10000;  // first capacities of the vertex arrays and face list
constexpr int64_t kFirstFaceInts = 40000;
// Caps that keep every count and vertex number an int32 and the arrays below a few GiB.
constexpr int64_t kMaxVertices = int64_t(1) << 27;
constexpr int64_t kMaxFaceInts = int64_t(1) << 29;
constexpr int kNameMax = 256;    // characters of the file name
constexpr int kObjectMax = 80;   // characters of the object name in the header

// A vertex as the file holds it. Positions compare as floats, so -0 and 0 are one position.
struct Vertex {
  float x, y, z;
  uint8_t r, g, b;
};

struct PlyState {
  Vertex* vertex = nullptr;  // positions and colours together: one cache line per comparison
  int32_t* face = nullptr;
  int32_t nplyv = 0;   // distinct vertices
  int32_t nplyfl = 0;  // entries of the face list
  int32_t nplyf = 0;   // faces
  int64_t ncapv = 0;
  int64_t ncapf = 0;
  // Open addressing over the vertices: slot holds vertex number + 1, 0 when empty; a power of two
  // at least twice the vertex count.
  int32_t* slot = nullptr;
  int64_t nslot = 0;
};

PlyState* state_of(G_PLAKOR* g) { return static_cast<PlyState*>(g->pplyst); }

void free_state(G_PLAKOR* g) {
  PlyState* s = state_of(g);
  if (!s) return;
  std::free(s->vertex), std::free(s->face), std::free(s->slot);
  delete s;
  g->pplyst = nullptr;
}

// Resizes one array to cap elements; on failure the old array stays as it was.
template <class T>
bool resize(T** p, int64_t cap) {
  void* q = std::realloc(*p, static_cast<size_t>(cap) * sizeof(T));
  if (!q) return false;
  *p = static_cast<T*>(q);
  return true;
}

// Grows the vertex array; when it cannot grow, it stays as it was.
bool grow_vertices(PlyState* s, int64_t need) {
  if (need <= s->ncapv) return true;
  if (need > kMaxVertices) return false;
  int64_t cap = s->ncapv ? s->ncapv : kFirstVertices;
  while (cap < need) cap *= 2;  // doubling keeps the export linear in the face count
  if (cap > kMaxVertices) cap = kMaxVertices;
  if (!resize(&s->vertex, cap)) return false;
  s->ncapv = cap;
  return true;
}

bool grow_faces(PlyState* s, int64_t need) {
  if (need <= s->ncapf) return true;
  if (need > kMaxFaceInts) return false;
  int64_t cap = s->ncapf ? s->ncapf : kFirstFaceInts;
  while (cap < need) cap *= 2;
  if (cap > kMaxFaceInts) cap = kMaxFaceInts;
  if (!resize(&s->face, cap)) return false;
  s->ncapf = cap;
  return true;
}

uint32_t float_bits(float v) {
  if (v == 0) v = 0;  // one key for -0 and 0
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

// A full mix of the bits: positions on a grid are floats whose low bits are all zero.
uint64_t mix(uint64_t h) {
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

uint64_t hash_of(const Vertex& v) {
  const uint64_t xy = uint64_t(float_bits(v.x)) << 32 | float_bits(v.y);
  const uint64_t zc = uint64_t(float_bits(v.z)) << 24 | uint64_t(v.r) << 16 | uint64_t(v.g) << 8 | v.b;
  return mix(mix(xy) ^ zc);
}

bool same(const Vertex& a, const Vertex& v) {
  return a.x == v.x && a.y == v.y && a.z == v.z && a.r == v.r && a.g == v.g && a.b == v.b;
}

// Builds the slot array anew for at least twice `count` vertices.
bool rehash(PlyState* s, int64_t count) {
  int64_t n = 1024;
  while (n < 2 * count) n *= 2;
  int32_t* slot = static_cast<int32_t*>(std::calloc(static_cast<size_t>(n), sizeof(int32_t)));
  if (!slot) return false;
  for (int32_t k = 0; k < s->nplyv; ++k) {
    uint64_t i = hash_of(s->vertex[k]) & uint64_t(n - 1);
    while (slot[i] != 0) i = (i + 1) & uint64_t(n - 1);
    slot[i] = k + 1;
  }
  std::free(s->slot);
  s->slot = slot;
  s->nslot = n;
  return true;
}

// The number of vertex v: an existing equal one, else a new one appended (room was made before).
int32_t vertex_number(PlyState* s, const Vertex& v) {
  uint64_t i = hash_of(v) & uint64_t(s->nslot - 1);
  while (s->slot[i] != 0) {
    const int32_t k = s->slot[i] - 1;
    if (same(s->vertex[k], v)) return k;
    i = (i + 1) & uint64_t(s->nslot - 1);
  }
  const int32_t k = s->nplyv++;
  s->vertex[k] = v;
  s->slot[i] = k + 1;
  return k;
}

// A colour fraction as a byte: trunc(c * 255 + 0.5), held to 0..255 (NaN is 0).
uint8_t colour_byte(double c) {
  const double v = c * 255 + 0.5;
  if (!(v >= 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v);
}

// The output buffer of the file: pieces appended, written out in large blocks.
struct Writer {
  explicit Writer(std::FILE* f) : fp(f) {}
  std::FILE* fp;
  char buf[1 << 16];
  size_t used = 0;
  bool failed = false;

  void flush() {
    if (used && std::fwrite(buf, 1, used, fp) != used) failed = true;
    used = 0;
  }
  char* room(size_t n) {
    if (used + n > sizeof buf) flush();
    return buf + used;
  }
  void text(const char* s) {
    const size_t n = std::strlen(s);
    std::memcpy(room(n), s, n);
    used += n;
  }
  void integer(int64_t v) {
    char* p = room(24);
    used += static_cast<size_t>(std::to_chars(p, p + 24, v).ptr - p);
  }
  // "%f" of a float: six decimals, never the locale's separator.
  void fixed(float v) {
    char* p = room(64);
    const auto res = std::to_chars(p, p + 64, static_cast<double>(v), std::chars_format::fixed, 6);
    used += static_cast<size_t>(res.ptr - p);
  }
  void put(char c) {
    *room(1) = c;
    ++used;
  }
};

// The object name as one header line: cut to its field, control characters (a line break would
// end the comment and corrupt the header) as blanks.
void object_line(Writer* w, const char* object) {
  char name[kObjectMax + 1];
  qqscpy(name, object ? object : "", kObjectMax);
  for (char* c = name; *c; ++c)
    if (static_cast<unsigned char>(*c) < 32 || *c == 127) *c = ' ';
  w->text("comment object: ");
  w->text(name);
  w->put('\n');
}

bool write_file(const PlyState* s, std::FILE* fp, const char* object) {
  Writer* w = new (std::nothrow) Writer(fp);
  if (!w) return false;
  const int32_t nv = s ? s->nplyv : 0, nf = s ? s->nplyf : 0, nfl = s ? s->nplyfl : 0;
  w->text("ply\nformat ascii 1.0\ncomment author: Plakor\n");
  object_line(w, object);
  w->text("element vertex ");
  w->integer(nv);
  w->text("\nproperty float x\nproperty float y\nproperty float z\n"
          "property uchar red\nproperty uchar green\nproperty uchar blue\nelement face ");
  w->integer(nf);
  w->text("\nproperty list uchar int vertex_indices\nend_header\n");
  for (int32_t k = 0; k < nv; ++k) {
    const Vertex& v = s->vertex[k];
    w->fixed(v.x);
    w->put(' ');
    w->fixed(v.y);
    w->put(' ');
    w->fixed(v.z);
    w->put(' ');
    w->integer(v.r);
    w->put(' ');
    w->integer(v.g);
    w->put(' ');
    w->integer(v.b);
    w->put('\n');
  }
  for (int32_t i = 0; i < nfl;) {
    const int32_t count = s->face[i++];
    w->integer(count);
    for (int32_t j = 0; j < count; ++j) {
      w->put(' ');
      w->integer(s->face[i++]);
    }
    w->put('\n');
  }
  w->flush();
  const bool ok = !w->failed;
  delete w;
  return ok;
}

// Names and creates the file under the library mutex (the existing-file rule of plot files) and
// writes it: 0, the code of a refused name (its text stored for the warning), or 36.
int write_named(G_PLAKOR* g, const char* file, const char* object) {
  char name[kNameMax + 1];
  qqscpy(name, file ? file : "", kNameMax);
  std::FILE* fp = nullptr;
  qqmutex(0);
  const int code = create_new_file(g, name, "w", &fp);
  qqmutex(1);
  if (code != 0) return code;
  const bool written = write_file(state_of(g), fp, object);
  if (std::fclose(fp) != 0 || !written) {
    std::remove(name);  // our own half-written file
    return 36;
  }
  return 0;
}

}  // namespace

void qqply1(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* r, const double* gr,
            const double* b, int n, int* status) {
  *status = 0;
  if (n < 1 || n > 255) return;  // the count of a face is one byte of the file
  Vertex v[255];
  for (int k = 0; k < n; ++k) {
    v[k] = {static_cast<float>(x[k]), static_cast<float>(y[k]), static_cast<float>(z[k]),
            colour_byte(r[k]), colour_byte(gr[k]), colour_byte(b[k])};
    // A point without a finite position has no place in the file: the face is left out.
    if (!std::isfinite(v[k].x) || !std::isfinite(v[k].y) || !std::isfinite(v[k].z)) return;
  }
  PlyState* s = state_of(g);
  if (!s) {
    s = new (std::nothrow) PlyState;
    if (!s) {
      *status = 1;
      return;
    }
    g->pplyst = s;
  }
  const int64_t vertices = int64_t(s->nplyv) + n;
  if (!grow_faces(s, int64_t(s->nplyfl) + n + 1) || !grow_vertices(s, vertices) ||
      (2 * vertices > s->nslot && !rehash(s, vertices))) {
    *status = 1;
    return;
  }
  s->face[s->nplyfl++] = n;
  for (int k = 0; k < n; ++k) s->face[s->nplyfl++] = vertex_number(s, v[k]);
  ++s->nplyf;
}

void qqply2(G_PLAKOR* g, const char* file, const char* object, int mode, int* status) {
  g->iplyop = 0;
  *status = mode == 0 && write_named(g, file, object) != 0 ? 1 : 0;
  free_state(g);
}

void ply_record(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* r, const double* gr,
                const double* b, int n, int ic, bool raster) {
  double ux[8], uy[8], uz[8], fr[8], fg[8], fb[8];
  if (n > 8) return;
  real cr = 0, cg = 0, cb = 0;
  if (!raster) qqgrgb(g, ic, &cr, &cg, &cb);
  for (int k = 0; k < n; ++k) {
    qqusr3(g, x[k], y[k], z[k], &ux[k], &uy[k], &uz[k]);
    fr[k] = raster ? r[k] : cr;
    fg[k] = raster ? gr[k] : cg;
    fb[k] = raster ? b[k] : cb;
  }
  int status = 0;
  qqply1(g, ux, uy, uz, fr, fg, fb, n, &status);
  if (status != 0) warnin(g, 53);
}

void qqplyfree(G_PLAKOR* g) { free_state(g); }

void plyfin(G_PLAKOR* g, const char* cfl, const char* cobj) {
  if (g->iplyop == 0) {
    qqerror(g, 191, "Output to PLY format is not enabled");
    return;
  }
  g->iplyop = 0;
  // A longer name would have to be cut, and the cut name may belong to another file.
  const int code = cfl && std::strlen(cfl) > static_cast<size_t>(kNameMax) ? 37 : write_named(g, cfl, cobj);
  // A refused or failed file drops the faces too: a later export starts empty.
  free_state(g);
  if (code != 0) warnin(g, code);
}

}  // namespace plk
