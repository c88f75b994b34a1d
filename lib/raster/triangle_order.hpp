// The order of a triangle's three corners by one coordinate (ascending), as the triangle fills
// of the memory image and of the z-buffer take them: the indexes 0..2 of the smallest, middle
// and largest value, with the same decisions for ties in both kinds.
#pragma once

namespace plk {

template <class T>
inline void sort_triangle(const T* v, int* i1, int* i2, int* i3) {
  const T a = v[0], b = v[1], c = v[2];
  int o[3];
  if (a < b) {
    if (a < c) {
      if (b <= c) o[0] = 0, o[1] = 1, o[2] = 2;
      else o[0] = 0, o[1] = 2, o[2] = 1;
    } else {
      o[0] = 2, o[1] = 0, o[2] = 1;
    }
  } else if (b < c) {
    if (a <= c) o[0] = 1, o[1] = 0, o[2] = 2;
    else o[0] = 1, o[1] = 2, o[2] = 0;
  } else {
    o[0] = 2, o[1] = 1, o[2] = 0;
  }
  *i1 = o[0];
  *i2 = o[1];
  *i3 = o[2];
}

inline void qqSortTriangleInt(const int* v, int* i1, int* i2, int* i3) { sort_triangle(v, i1, i2, i3); }
inline void qqSortTriangleFlt(const double* v, int* i1, int* i2, int* i3) { sort_triangle(v, i1, i2, i3); }

}  // namespace plk
