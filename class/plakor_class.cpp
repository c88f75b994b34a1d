// The class Plakor: one state record per object, created by the constructor.
#include <cstdio>
#include <cstdlib>

#include "Plakor.hpp"
#include "axes/transform.hpp"
#include "axes3d/coordinates.hpp"
#include "generated/bodies/threads.hpp"

Plakor::Plakor() {
  G_PLAKOR* g = plk::new_record();
  if (!g) {
    std::printf("Not enough memory for global variables!\n");
    std::fflush(stdout);
    std::exit(1);
  }
  g->powner = this;
  plk::first_defaults(g, plk::FRONT_CPP);
  p_ = g;
}

Plakor::~Plakor() { delglb(); }

Plakor::Plakor(Plakor&& other) noexcept : p_(other.p_) {
  other.p_ = nullptr;
  if (p_) static_cast<G_PLAKOR*>(p_)->powner = this;
}

Plakor& Plakor::operator=(Plakor&& other) noexcept {
  if (this != &other) {
    delglb();
    p_ = other.p_;
    other.p_ = nullptr;
    if (p_) static_cast<G_PLAKOR*>(p_)->powner = this;
  }
  return *this;
}

void* Plakor::getPlakorPtr() { return p_; }

// Releases the record block only; its sub-records stay allocated.
void Plakor::freePlakorPtr() {
  std::free(p_);
  p_ = nullptr;
}

// At any level: PDF state, widget layer, window layer, then the record.
void Plakor::delglb() {
  if (!p_) return;
  plk::release_record(static_cast<G_PLAKOR*>(p_));
  p_ = nullptr;
}

// The transform of this object's record, without a level test.
void Plakor::pos2pt(double x, double y, double* xp, double* yp) {
  plk::pos2pt_record(static_cast<G_PLAKOR*>(p_), x, y, xp, yp);
}

// The projection of this object's 3-D axis system, without a level test.
void Plakor::abs3pt(double x, double y, double z, double* xp, double* yp) {
  plk::abs3pt_record(static_cast<G_PLAKOR*>(p_), x, y, z, xp, yp);
}
