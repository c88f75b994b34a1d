/* The Fortran entries when a text argument gets no buffer for its call: a routine of the dialog
   widgets reports "Not enough memory" through the widget layer's error line and leaves its id at
   -1, any other gives warning 53; neither calls its routine. The text is 256 MB of 'x', mapped
   by the test itself; the process may then take only 64 MB more (ASan builds: the test's
   ASAN_OPTIONS cap each allocation instead). What the entries print goes to a file, which the
   test compares. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

void wglab_(const int* ip, const char* cstr, int* id, size_t cstr_len);
void metafl_(const char* cdev, size_t cdev_len);
int itmcnt_(const char* clis, size_t clis_len);

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

static const char kWant[] =
    ">>>> Not enough memory! (wglab)\n"
    " <<<< Warning  53: Not enough memory in METAFL!\n"
    ">>>> Not enough memory! (itmcnt)\n";

int main(void) {
  const size_t big = (size_t)256 << 20;
  char* text = mmap(NULL, big, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (text == MAP_FAILED) {
    puts("no memory for the test's own text");
    return 1;
  }
  memset(text, 'x', big);
  char printed[] = "/tmp/plakor-text-memory-XXXXXX";
  const int fd = mkstemp(printed);
  if (fd < 0) {
    puts("no file for what the entries print");
    return 1;
  }
#ifndef UNDER_ASAN
  FILE* statm = fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (!statm || fscanf(statm, "%lu", &pages) != 1) {
    puts("no /proc/self/statm");
    return 1;
  }
  fclose(statm);
  const struct rlimit cap = {pages * (unsigned long)sysconf(_SC_PAGESIZE) + (64UL << 20), RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &cap) != 0) {
    puts("no limit on the address space");
    return 1;
  }
#endif
  fflush(stdout);
  const int out = dup(1);
  dup2(fd, 1);
  const int ip = 1;
  int id = 77;
  wglab_(&ip, text, &id, big);
  metafl_(text, big);
  const int items = itmcnt_(text, big);
  fflush(stdout);
  dup2(out, 1);
  char got[512] = {0};
  const ssize_t n = pread(fd, got, sizeof got - 1, 0);
  close(fd);
  unlink(printed);
  if (n < 0 || strcmp(got, kWant) != 0 || id != -1 || items != 0) {
    printf("printed:\n%s\nid %d, items %d\n", got, id, items);
    return 1;
  }
  puts("texts without memory reported");
  return 0;
}
