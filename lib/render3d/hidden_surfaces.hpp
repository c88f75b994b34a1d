// The hidden-surface bracket of an object that draws many facets (surfaces, contours on
// surfaces, iso-surfaces, 3-D bars, 3-D arrows, tubes and solid symbols of curves, streamlines):
// with smooth shading a z-buffer, with flat shading a depth sort on vector pages, each started
// only when nothing of the kind runs yet and ended when the bracket goes. Its sink
// (polygon_sink.hpp) is the back end so chosen: the raster of a running z-buffer or image mode,
// the depth sort, or the direct fills when only lines or points are drawn.
#pragma once
#include "core/gate.hpp"
#include "render3d/polygon_sink.hpp"

namespace plk {

class HiddenSurfaces {
 public:
  // capacity: the polygons the depth sort has room for at first (0 its default). z_buffer:
  // smooth shading takes a z-buffer (on a device with pixels, warning 40 elsewhere); without it
  // the facets are depth-sorted whatever the shading (bars).
  explicit HiddenSurfaces(G_PLAKOR* g, int capacity = 0, bool z_buffer = true);
  ~HiddenSurfaces() { end(); }
  HiddenSurfaces(const HiddenSurfaces&) = delete;
  HiddenSurfaces& operator=(const HiddenSurfaces&) = delete;

  // False after the message of a device without pixels or of a buffer that could not start.
  bool ready() const { return ready_; }
  // The sink of the bracket's back end.
  PolygonSink sink() const { return PolygonSink(g_); }
  // With flat shading and facets to fill, the solid fill pattern for the fills on the device
  // (the caller gives the pattern back).
  void solid_fills() const;
  // Ends what the bracket started (the z-buffer's image put out, the sorted facets drawn); the
  // bracket does nothing more afterwards.
  void end();

 private:
  G_PLAKOR* g_;
  bool smooth_, ready_ = false, end_z_ = false, end_sort_ = false;
};

}  // namespace plk
