// A C++ program using the class: one context per object.
#include <cstdio>

#include "Plakor.hpp"

int main() {
  Plakor a, b;
  double x[3] = {2, 3, 1}, y[3] = {20, 30, 10};
  if (Plakor::getver() < 11.49 || Plakor::getplv() != 2 || a.getPlakorPtr() == b.getPlakorPtr()) {
    std::printf("wrong version or shared record\n");
    return 1;
  }
  a.sortr2(x, y, 3, "DESC");
  if (x[0] != 3 || y[2] != 10) {
    std::printf("sortr2 failed\n");
    return 1;
  }
  b.delglb();
  if (b.getPlakorPtr() != nullptr) {
    std::printf("delglb kept the record\n");
    return 1;
  }
  b.sortr2(x, y, 3, "A");  // a released object does nothing
  std::printf("front ok\n");
  return 0;
}
