// Plot-file names, the data folder and the output line buffers.
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// The existing-file rule on `path` (a 257-byte field, changed in place: delete, refuse, or the next
// free versioned name). 0 when the name may be used, else 168, 169 or 170 with the text in cerr.
// A name that is an existing device or FIFO may always be used as it is.
int gfilnn(G_PLAKOR* g, char* path);

// gfilnn, then creates the file exclusively (O_EXCL) and opens it for writing in binary mode;
// a name taken by another process meanwhile moves on to the next version. Runs under the
// library mutex, which it takes itself (the caller must not hold it). Returns 0 and the stream
// in *fp, or the gfilnn code, or 36 when creation fails.
int open_plot_file(G_PLAKOR* g, char* path, std::FILE** fp);
// The same without the mutex, for callers that hold it already; `mode` is the fdopen mode
// ("w" or "wb"). An existing file is never opened, so nothing is overwritten by accident; an
// existing device or FIFO is opened as it is.
int create_new_file(G_PLAKOR* g, char* path, const char* mode, std::FILE** fp);
// Closes a stream of a file that create_new_file made and that is given up, and deletes the file;
// a device or FIFO is only closed.
void discard_new_file(std::FILE* fp, const char* path);

void gusrid(char* name, int size);            // login name ("LOGNAME", then "USER")
int data_folder(G_PLAKOR* g, char* path, int size);  // "PLAKOR", plkenv, built-in; 0 ok, 1 too long
std::FILE* sopnfl(G_PLAKOR* g, int code);     // opens a data file by code; null after a notice
// Opens a file of the map folder by name (as sopnfl does the shoreline files); null after the
// notice. A path longer than a data-file path may be is refused, not cut.
std::FILE* open_map_file(G_PLAKOR* g, const char* name);
// Reads n 4-byte little-endian integers of a map data file in host order; 1 when the file ended
// before n were read (the missing ones are 0), else 0.
int qqgmap(G_PLAKOR* g, int* buffer, int n, std::FILE* fp);

// Output line buffer `cbuff` of the text-based writers, written to the plot-file stream `nub`.
// Both do nothing while cbuff or nub is null; a failed write sets `nuberr` to 1.
void qqsbuf(G_PLAKOR* g, const char* bytes, int n);  // GKSPAK, CGM, HPGL
void qpsbuf(G_PLAKOR* g, const char* text, int n);   // PostScript words; n = -1 ends the line

}  // namespace plk
