// Public routines that switch the thread layer on and off and free records.
#include <cstdlib>

#include "generated/bodies/threads.hpp"

namespace plk {

namespace {
// thrini's own record of having been called, apart from the slot table's flag.
int thr_called = 0;
int thr_slots = 0;
}  // namespace

void thrini(int n) {
  if (thr_called) {
    std::printf(">>>> thrini is already called before!\n");
    return;
  }
  if (n <= 0) {
    std::printf(">>>> Invalid parameter in thrini!\n");
    return;
  }
  int io = n;
  qqsglb(2, &io);
  switch (io) {
    case 1:
      std::printf(">>>> CreateMutex error in thrini!\n");
      return;
    case 2:
      die(">>>> Not enough memory in thrini!\n");
    case 3:
      std::printf(">>>> A PLAKOR routine is called before thrini!\n");
      break;
    default:
      break;
  }
  thr_called = 1;
  thr_slots = n;
}

void thrfin() {
  if (!thr_called) {
    std::printf(">>>> thrini is not called before!\n");
    return;
  }
  for (int i = 0; i < thr_slots; ++i) {
    int io = i;
    if (G_PLAKOR* g = qqsglb(4, &io)) {
      release_parts(g);
    }
  }
  int io = 0;
  qqsglb(3, &io);
  thr_called = 0;
  thr_slots = 0;
}

void delglb() {
  G_PLAKOR* g = qqgglb();
  if (!g || g->nlev != 0) return;
  release_parts(g);
  int io = 0;
  qqsglb(1, &io);
}

}  // namespace plk
