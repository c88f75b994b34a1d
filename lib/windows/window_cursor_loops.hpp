// The cursor loops of the window layer (joining the interface's cursor section).
#pragma once
#include "core/gate.hpp"

namespace plk {

void qqwcu1(G_PLAKOR* g, int* x, int* y, int nmax, int* n, int* iret);
void qqwcu2(G_PLAKOR* g, int* x, int* y, int nmax, int* n, int* iret);
void qqwcu3(G_PLAKOR* g, int* x, int* y);
void qqwcu4(G_PLAKOR* g, int* x, int* y, int* code, int* mode);
void qqwcu5(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2);
void qqwcu6(G_PLAKOR* g, int* x1, int* y1, int* x2, int* y2);
void qqwcu7(G_PLAKOR* g, int* x, int* y, int nmax, int* n, int* iret);

}  // namespace plk
