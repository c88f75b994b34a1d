// A record prepared by hand for the entry points of one writer: the device, the page and the
// device factor set, the plot file open as the plot-file stream with the output line buffer,
// and no plot cycle around it.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/gate.hpp"
#include "core/number_text.hpp"

namespace plk::test {

struct HandRecord {
  G_PLAKOR* g = nullptr;
  std::string file;

  // `file` is opened as the plot file unless it is empty (writers with files of their own).
  HandRecord(int device, const std::string& name, double xscf, int nxres = 2969, int nyres = 2099) : file(name) {
    g = jqqlev(0, 3, "test");
    g->ndev = device;
    g->xscf = static_cast<real>(xscf);
    g->nxres = nxres;
    g->nyres = nyres;
    g->nwwind = nxres > nyres ? 853 : 603;
    g->nhwind = nxres > nyres ? 603 : 853;
    qqscpy(g->cfil, name.c_str(), 256);
    g->nbmax = 80;
    g->nbuff = 0;
    g->cbuff = static_cast<char*>(std::calloc(82, 1));
    if (!name.empty()) g->nub = std::fopen(name.c_str(), "wb");
  }
  HandRecord(const HandRecord&) = delete;
  HandRecord& operator=(const HandRecord&) = delete;
  ~HandRecord() { close(); }

  // What the plot end does: the pending line written ("\n" added; CGM records padded with
  // blanks to 80 bytes), the file closed, the line buffer freed. True when nothing failed.
  bool close() {
    bool ok = g->nuberr == 0;
    if (g->nub) {
      if (g->nbuff > 0) {
        std::size_t n = static_cast<std::size_t>(g->nbuff);
        if (g->ndev == 211) {
          std::memset(g->cbuff + n, ' ', 80 - n);
          n = 80;
        } else {
          g->cbuff[n++] = '\n';
        }
        ok = std::fwrite(g->cbuff, 1, n, g->nub) == n && ok;
      }
      ok = std::fclose(g->nub) == 0 && ok;
      g->nub = nullptr;
    }
    std::free(g->cbuff);
    g->cbuff = nullptr;
    g->nbuff = 0;
    return ok;
  }
};

}  // namespace plk::test
