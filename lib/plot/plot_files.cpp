// Plot-file names: the existing-file rule (delete, refuse or the next free version) and the
// exclusive creation of the chosen name.
#include "plot/plot_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/files.hpp"

namespace plk {

namespace {

constexpr int kField = 256;          // characters of a name field (plus the terminator)
constexpr int kCreateAttempts = 1000;  // clashes with other processes before giving up

// Anything at the name counts as taken: a file of any mode, a directory, a dangling link.
bool taken(const char* path) {
  struct stat st;
  return lstat(path, &st) == 0;
}

bool special_mode(mode_t m) { return S_ISCHR(m) || S_ISBLK(m) || S_ISFIFO(m); }

// A device or a FIFO: written as it is, never deleted or versioned, whatever the file mode says.
// A link to one counts too (as /dev/stdout does). *target gets what the name stands for.
bool special(const char* path, struct stat* target) {
  return stat(path, target) == 0 && special_mode(target->st_mode);
}

bool special(const char* path) {
  struct stat st;
  return special(path, &st);
}

// Opens the device or FIFO found at path for writing, if it is still the one that was looked at.
// The open does not block (a FIFO without a reader fails at once instead of holding the library
// mutex); the stream then writes as usual.
int open_special(const char* path, const struct stat& seen, const char* mode, std::FILE** fp) {
  const int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return 36;
  struct stat st;
  const bool ok = fstat(fd, &st) == 0 && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino &&
                  special_mode(st.st_mode) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  std::FILE* f = ok ? fdopen(fd, mode) : nullptr;
  if (!f) {
    close(fd);  // replaced by something else since the name was looked at, or no stream
    return 36;
  }
  *fp = f;
  return 0;
}

int refuse(G_PLAKOR* g, int code, const char* text) {
  qqserr(g, text);
  return code;
}

// Appends n characters of src to out[len]; false when the result would not fit the field.
bool append(char* out, int& len, const char* src, int n) {
  if (n > kField - len) return false;
  std::memcpy(out + len, src, static_cast<std::size_t>(n));
  len += n;
  out[len] = '\0';
  return true;
}

}  // namespace

int gfilnn(G_PLAKOR* g, char* path) {
  if (!taken(path) || special(path)) return 0;
  if (g->iflmod == 1) {  // DELETE; unlink never removes a directory
    if (unlink(path) != 0) return refuse(g, 168, "Plotfile cannot be deleted");
    return 0;
  }
  if (g->iflmod == 2) return refuse(g, 169, "Plotfile does exist");

  // COUNT and VERSION: directory + (cut) base name + separator + number + extension.
  const int len = static_cast<int>(strnlen(path, kField));
  const char* slash = std::strrchr(path, '/');
  const int base = slash ? static_cast<int>(slash - path) + 1 : 0;
  const char* dot = std::strrchr(path + base, '.');
  int ext = dot ? static_cast<int>(dot - path) : trmlen(path);
  if (ext < base) ext = base;
  const int ext_len = dot ? len - ext : 0;
  const bool count = g->iflmod != 3;
  const int digits = g->ifldig >= 2 && g->ifldig <= 6 ? g->ifldig : 4;
  const char* sep = g->iflsep == 1 ? "-" : g->iflsep == 2 ? "" : "_";
  const int sep_len = static_cast<int>(std::strlen(sep));
  int limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;

  for (int i = 1; i < limit; ++i) {
    char num[8];
    const int num_len = qqicha(i, num, sizeof num, g->iflnum == 1 ? digits : 0, 1);
    int stem = ext - base;
    if (count) {
      const int keep = (sep_len > 0 ? 7 : 8) - num_len;
      if (stem > keep) stem = keep > 0 ? keep : 0;
    }
    char cand[kField + 1];
    int n = 0;
    cand[0] = '\0';
    // Candidates never get shorter as the number grows: the first that does not fit ends the search.
    if (!append(cand, n, path, base + stem) || !append(cand, n, sep, sep_len) ||
        !append(cand, n, num, num_len) || !append(cand, n, path + ext, ext_len))
      break;
    if (!taken(cand)) {
      std::memcpy(path, cand, static_cast<std::size_t>(n) + 1);
      return 0;
    }
  }
  return refuse(g, 170, "Too many file versions");
}

int create_new_file(G_PLAKOR* g, char* path, const char* mode, std::FILE** fp) {
  *fp = nullptr;
  char wanted[kField + 1];
  qqscpy(wanted, path, kField);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    if (attempt > 0) qqscpy(path, wanted, kField);  // search again from the name asked for
    const int rc = gfilnn(g, path);
    if (rc != 0) return rc;
    struct stat seen;
    if (special(path, &seen)) return open_special(path, seen, mode, fp);
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // another process took the name in the meantime
      return 36;
    }
    std::FILE* f = fdopen(fd, mode);
    if (!f) {
      close(fd);
      unlink(path);
      return 36;
    }
    *fp = f;
    return 0;
  }
  return 36;
}

void discard_new_file(std::FILE* fp, const char* path) {
  if (!fp) return;
  struct stat st;
  const bool regular = fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode);
  std::fclose(fp);
  if (regular && path) unlink(path);
}

int open_plot_file(G_PLAKOR* g, char* path, std::FILE** fp) {
  if (!fp) return 36;
  *fp = nullptr;
  if (!path) return 36;
  qqmutex(0);
  const int rc = create_new_file(g, path, "wb", fp);
  qqmutex(1);
  return rc;
}

}  // namespace plk
