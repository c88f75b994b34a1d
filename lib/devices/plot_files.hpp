// Device selection, plot-file names, the data folder and the output line buffers.
#pragma once
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

int qqgdnr(G_PLAKOR* g, const char* keyword);  // device number of a keyword, 0 after warning 2
int qqgfxt(int ndev, char* ext, int len);      // file extension of a device ("met", "java", "   ")

// The existing-file rule on `path` (a 257-byte field, changed in place: delete, refuse, or the next
// free versioned name). 0 when the name may be used, else 168, 169 or 170 with the text in cerr.
int gfilnn(G_PLAKOR* g, char* path);

// gfilnn, then creates the file exclusively (O_EXCL) and opens it for writing in binary mode;
// a name taken by another process meanwhile moves on to the next version. Runs under the
// library mutex. Returns 0 and the stream in *fp, or the gfilnn code, or 36 when creation fails.
int open_plot_file(G_PLAKOR* g, char* path, std::FILE** fp);

void gusrid(char* name, int size);            // login name ("LOGNAME", then "USER")
int data_folder(G_PLAKOR* g, char* path, int size);  // "PLAKOR", plkenv, built-in; 0 ok, 1 too long
std::FILE* sopnfl(G_PLAKOR* g, int code);     // opens a data file by code; null after a notice

// Output line buffer `cbuff` of the text-based writers, written to the plot-file stream `nub`.
void qqsbuf(G_PLAKOR* g, const char* bytes, int n);  // GKSPAK, CGM, HPGL
void qpsbuf(G_PLAKOR* g, const char* text, int n);   // PostScript words; n = -1 ends the line

}  // namespace plk
