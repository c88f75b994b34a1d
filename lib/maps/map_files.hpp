// The readers of the map data files: region, border and polygon files (little-endian integers in
// records of 20), the shoreline layout (big-endian polygon headers and points) and the user's text
// files. Map files are outside data: each is measured once and read through checked ranges of
// the file, every count from the file is held to the bytes that remain, and a short or cut file
// ends the reading where its whole values end.
//
// The decoders take a sink (a callable) per point or polygon, so that the drawing routines, the
// tests and the fuzz targets share one reading of every layout.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/byte_reader.hpp"
#include "core/gate.hpp"

namespace plk {

// Sequential reads of an open map file. A stream that cannot be measured reads as empty.
class MapStream {
 public:
  explicit MapStream(std::FILE* fp);
  std::uint64_t size() const { return file_.size(); }
  bool at_end() const { return pos_ >= file_.size(); }

  // Up to n little-endian 32-bit values of a region, border or polygon file, in host order;
  // returns the number of whole values read (fewer at the file's end).
  int read_le(std::int32_t* out, int n);
  // n big-endian 32-bit values of the shoreline layout: false (nothing consumed beyond the file's
  // end) unless all n were there.
  bool read_be(std::int32_t* out, int n);
  bool skip(std::uint64_t n);
  // One line of a text file without its newline (and a carriage return before it): its first
  // size - 1 characters, terminated; the rest of a longer line is passed over. -1 at the end of
  // the file, else the number of characters kept.
  int read_line(char* line, int size);

 private:
  bool fill();  // refills the buffer at pos_; false at the end or on a read error
  int next_byte();

  ByteFile file_;
  std::uint64_t pos_ = 0;        // the file position of the next byte
  std::uint64_t buf_start_ = 0;  // the file position of buf_[0]
  std::uint64_t buf_len_ = 0;
  unsigned char buf_[8192];
};

// An open map file, closed when the scope ends.
struct MapFileHandle {
  std::FILE* fp;
  explicit MapFileHandle(std::FILE* f) : fp(f) {}
  ~MapFileHandle() {
    if (fp) std::fclose(fp);
  }
  MapFileHandle(const MapFileHandle&) = delete;
  MapFileHandle& operator=(const MapFileHandle&) = delete;
};

// The codes of the little-endian files.
constexpr std::int32_t kMapDraw = -2000, kMapMove = -3000, kMapPen = -1000, kMapEnd = -9000;

// A stored value to degrees: thousandths with the offsets 180 (longitude) and 90 (latitude).
inline real map_longitude(std::int32_t v) { return static_cast<real>(static_cast<double>(v) / 1000 - 180); }
inline real map_latitude(std::int32_t v) { return static_cast<real>(static_cast<double>(v) / 1000 - 90); }

// A region file (map2 .. map15): each point goes to emit(lon, lat, draw) in degrees, draw true
// for a draw to it, false for a move. *draw is the pen, which carries over between calls.
template <class Emit>
void read_region_file(MapStream& in, bool* draw, Emit emit) {
  std::int32_t rec[20];
  int phase = 0;  // 0 longitude expected, 1 latitude expected, 2 point complete
  std::int32_t lon = 0, lat = 0;
  for (;;) {
    const int got = in.read_le(rec, 20);
    for (int i = 0; i < got; ++i) {
      const std::int32_t v = rec[i];
      if (v >= -1) {  // a coordinate (-1 counts as one)
        if (phase == 2) emit(map_longitude(lon), map_latitude(lat), *draw);
        if (phase == 1) {
          lat = v;
          phase = 2;
        } else {
          lon = v;
          phase = 1;
        }
        continue;
      }
      if (v == kMapDraw) *draw = true;
      else if (v == kMapMove) *draw = false;
      if (phase == 2) emit(map_longitude(lon), map_latitude(lat), *draw);
      phase = 0;  // half a point before a code is dropped
      if (v == kMapEnd) return;
    }
    if (got < 20) break;
  }
  // A file cut before its end code: the last whole point is drawn as the values read say.
  if (phase == 2) emit(map_longitude(lon), map_latitude(lat), *draw);
}

// The border file (map0): emit(lon, lat, first) per point, first true for the first point of a
// line. -1000 is passed over, -9000 ends the file, any other negative value starts a new line.
template <class Emit>
void read_border_file(MapStream& in, Emit emit) {
  std::int32_t rec[20];
  bool have_lon = false, first = true;
  std::int32_t lon = 0;
  for (;;) {
    const int got = in.read_le(rec, 20);
    for (int i = 0; i < got; ++i) {
      const std::int32_t v = rec[i];
      if (v >= 0) {
        if (!have_lon) {
          lon = v;
          have_lon = true;
        } else {
          emit(map_longitude(lon), map_latitude(v), first);
          first = false;
          have_lon = false;
        }
        continue;
      }
      if (v == kMapPen) continue;
      if (v == kMapEnd) return;
      first = true;
      have_lon = false;
    }
    if (got < 20) return;
  }
}

// A polygon of a polygon file, in degrees: n points (at most the capacity of x and y; `lost`
// says how many more the file had).
struct MapPolygon {
  int id = 0;
  int n = 0;
  std::int64_t lost = 0;
  real* x = nullptr;
  real* y = nullptr;
  int capacity = 0;
};

// A polygon file (map1, the country files): the value before each code is the identifier of the
// polygon that follows, the values before it are the current polygon's coordinates. Each
// polygon goes to polygon(const MapPolygon&), which returns false to stop the reading; -1000
// is passed over, -9000 ends the file (after the polygon it closes).
template <class Polygon>
void read_polygon_file(MapStream& in, MapPolygon* p, Polygon polygon) {
  std::int32_t rec[20];
  bool started = false, have_value = false, have_lon = false;
  std::int32_t last = 0, lon = 0;  // the value held back: an identifier or a coordinate
  p->n = 0;
  p->lost = 0;
  auto coordinate = [&](std::int32_t v) {
    if (!have_lon) {
      lon = v;
      have_lon = true;
      return;
    }
    have_lon = false;
    if (p->n < p->capacity) {
      p->x[p->n] = map_longitude(lon);
      p->y[p->n] = map_latitude(v);
      ++p->n;
    } else {
      ++p->lost;
    }
  };
  for (;;) {
    const int got = in.read_le(rec, 20);
    for (int i = 0; i < got; ++i) {
      const std::int32_t v = rec[i];
      if (v == kMapPen) continue;
      if (v >= 0) {
        if (have_value && started) coordinate(last);
        last = v;
        have_value = true;
        continue;
      }
      // A code: the polygon read so far is complete, the value held back names the next one.
      if (started && !polygon(static_cast<const MapPolygon&>(*p))) return;
      const double id = have_value ? static_cast<double>(last) / 1000 : 0;
      p->id = static_cast<int>(id >= 0 ? id + 0.5 : id - 0.5);
      p->n = 0;
      p->lost = 0;
      have_value = false;
      have_lon = false;
      started = true;
      if (v == kMapEnd) return;
    }
    if (got < 20) break;
  }
  // A file cut before its end code: the polygon being read still counts.
  if (started && p->n > 0) polygon(static_cast<const MapPolygon&>(*p));
}

// The header of a polygon of the shoreline layout.
struct ShoreHeader {
  std::int32_t id = 0, n = 0, flag = 0, west = 0, east = 0, south = 0, north = 0, area = 0;
  int level() const { return flag & 255; }
  int version() const { return (flag >> 8) & 255; }
};

// The next header (with the words a version adds skipped); false at the end of the file or when
// the header is cut.
bool read_shore_header(MapStream& in, ShoreHeader* h);
// The next point in degrees; false when it is cut (a read error).
bool read_shore_point(MapStream& in, real* lon, real* lat);

// The polygons of a file in the shoreline layout: start(h) for each header with points says
// whether its points are wanted (the others are passed over); point(p, lon, lat) gets point p
// (from 0) of a wanted polygon in degrees, and finish(h) follows its last point. False when the
// file is cut inside a polygon (a read error); the polygons before the cut have been given.
template <class Start, class Point, class Finish>
bool read_shore_file(MapStream& in, Start start, Point point, Finish finish) {
  ShoreHeader h;
  while (read_shore_header(in, &h)) {
    if (h.n < 1) continue;
    if (!start(static_cast<const ShoreHeader&>(h))) {
      if (!in.skip(static_cast<std::uint64_t>(h.n) * 8)) return false;
      continue;
    }
    for (std::int64_t p = 0; p < h.n; ++p) {
      real lon, lat;
      if (!read_shore_point(in, &lon, &lat)) return false;
      point(p, lon, lat);
    }
    finish(static_cast<const ShoreHeader&>(h));
  }
  return true;
}

// The points of a user text file: emit(lon, lat, first) per point, first true for the first
// point of the file and after a "#" line.
void read_text_point(const char* line, real* lon, real* lat);
template <class Emit>
void read_text_file(MapStream& in, Emit emit) {
  char line[133];  // 132 characters
  bool first = true;
  int n;
  while ((n = in.read_line(line, sizeof line)) >= 0) {
    if (line[0] == '#') {
      first = true;
      continue;
    }
    real lon, lat;
    read_text_point(line, &lon, &lat);
    emit(lon, lat, first);
    first = false;
  }
}

}  // namespace plk
