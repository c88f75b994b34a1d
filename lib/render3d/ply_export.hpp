// The export of shaded three-dimensional polygons as an ASCII PLY file: while the export is on
// (plyini) the polygon sink records every polygon here, and plyfin writes the file.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Adds one face of n vertices in user coordinates with colour fractions 0..1 per vertex. Vertices
// equal in position (as floats) and colour bytes are shared. Status 0, or 1 when memory runs out
// (the face is then not added).
void qqply1(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* r, const double* gr,
            const double* b, int n, int* status);

// Ends the export: mode 0 writes the file of that name (created under the existing-file rule),
// any other mode discards the faces. The state is freed in every case. Status 0, or 1 when the
// file could not be created or written.
void qqply2(G_PLAKOR* g, const char* file, const char* object, int mode, int* status);

// The PLY step of the polygon sink: n box points back to user coordinates, with the per-vertex
// fractions in raster mode, else the fractions of colour ic for every point; warning 53 when the
// face could not be kept.
void ply_record(G_PLAKOR* g, const double* x, const double* y, const double* z, const double* r, const double* gr,
                const double* b, int n, int ic, bool raster);

// Frees the export state of a record that is released.
void qqplyfree(G_PLAKOR* g);

}  // namespace plk
