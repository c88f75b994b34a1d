// The data folder, the data files found in it, the login name and the map-file integer reader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

constexpr std::size_t kPathField = 256;  // characters of a data-file path

// The data folder where the build installs it (CMakeLists.txt: the prefix's "plakor").
#ifndef PLK_DATA_FOLDER
#error "PLK_DATA_FOLDER names the installed data folder"
#endif
constexpr char kInstalledFolder[] = PLK_DATA_FOLDER;
static_assert(sizeof kInstalledFolder + sizeof "/map/countries_south_america.dat" <= kPathField + 1,
              "the installed data folder leaves no room for the names of its files");

// An empty environment value counts as unset: it would turn every data path into one at the root.
const char* env_value(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

const char* folder_of(const G_PLAKOR* g) {
  if (const char* env = env_value("PLAKOR")) return env;
  if (g && g->idsenv == 1 && g->cdsenv[0]) return g->cdsenv;
  return kInstalledFolder;
}

std::string number_text(int n) {
  char buf[16];
  qqicha(n, buf, sizeof buf, 0, 0);
  return buf;
}

// The open-error notice: not counted, silent while messages are off.
void open_error(G_PLAKOR* g, const std::string& path) {
  if (g->nunit == 0) return;
  qqprint(g, " <<<< Warning: Open error in ");
  qqprint(g, path.c_str());
  qqprint(g, "!\n");
}

}  // namespace

void gusrid(char* name, int size) {
  if (!name || size <= 0) return;
  const char* v = env_value("LOGNAME");
  if (!v) v = env_value("USER");
  if (!v) v = "unknown";
  qqscpy(name, v, size - 1);
}

int data_folder(G_PLAKOR* g, char* path, int size) {
  if (!path || size <= 0) return 1;
  const char* folder = folder_of(g);
  if (std::strlen(folder) >= static_cast<std::size_t>(size)) {  // a cut folder is another folder
    path[0] = '\0';
    return 1;
  }
  std::strcpy(path, folder);
  return 0;
}

namespace {

// A file of the map folder: the data folder's "map/", or the folder of mapdir.
std::string map_folder_path(const G_PLAKOR* g, const char* name) {
  if (g->imapdr == 1) return std::string(g->cmapdr) + "/" + name;
  return std::string(folder_of(g)) + "/map/" + name;
}

}  // namespace

std::FILE* open_map_file(G_PLAKOR* g, const char* name) {
  const std::string path = map_folder_path(g, name);
  std::FILE* f = path.size() <= kPathField ? std::fopen(path.c_str(), "rb") : nullptr;
  if (!f) open_error(g, path);
  return f;
}

std::FILE* sopnfl(G_PLAKOR* g, int code) {
  static const char* const kCoasts[] = {"gshhs_l.b", "gshhs_i.b", "gshhs_h.b", "gshhs_f.b"};
  static const char* const kRivers[] = {"wdb_rivers_l.b", "wdb_rivers_i.b", "wdb_rivers_h.b",
                                        "wdb_rivers_f.b"};
  std::string path;
  const char* mode = "rb";
  bool known = true;
  if (code >= 0 && code <= 17) {
    if (g->imapdr == 1)
      path = std::string(g->cmapdr) + "/map" + number_text(code) + ".dat";
    else
      path = std::string(folder_of(g)) + "/map/map" + number_text(code) + ".dat";
  } else if (code == 18) {
    path = std::string(folder_of(g)) + "/plakor.log";
    mode = "a";
  } else if (code == 19) {
    path = std::string(folder_of(g)) + "/device.dat";
    mode = "r";
  } else if (code >= 21 && code <= 24) {
    path = map_folder_path(g, (g->imaplv == 4 ? kRivers : kCoasts)[code - 21]);
  } else if (code == 25) {
    path = g->cmapfl;
    known = g->imapfl == 1 || g->imapfl == 2;
    if (g->imapfl == 2) mode = "r";
  } else {
    known = false;
  }

  std::FILE* f = nullptr;
  if (known && path.size() <= kPathField) f = std::fopen(path.c_str(), mode);
  if (!f && code != 18) open_error(g, path);  // the usage log fails silently
  return f;
}

int qqgmap(G_PLAKOR* g, int* buffer, int n, std::FILE* fp) {
  if (n <= 0) return 0;
  if (!buffer) return 1;
  const std::size_t want = static_cast<std::size_t>(n);
  const std::size_t got = fp ? std::fread(buffer, 4, want, fp) : 0;
  for (std::size_t i = got; i < want; ++i) buffer[i] = 0;
  if (g->ibytor == 0) {  // the files are little-endian
    for (std::size_t i = 0; i < got; ++i) {
      std::uint32_t v;
      std::memcpy(&v, &buffer[i], 4);
      v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
      std::memcpy(&buffer[i], &v, 4);
    }
  }
  return got < want ? 1 : 0;
}

}  // namespace plk
