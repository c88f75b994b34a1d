/* The Fortran entries when a text argument gets no buffer for its call: a routine of the dialog
   widgets reports "Not enough memory" through the widget layer's error line and leaves its id at
   -1, any other gives warning 53; neither calls its routine. The label is 256 MB of 'x'; the
   process may then take only 64 MB more (ASan builds: the test's ASAN_OPTIONS cap each
   allocation instead). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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

int main(void) {
  const size_t big = (size_t)256 << 20;
  char* text = malloc(big);
  if (!text) {
    puts("no memory for the test's own text");
    return 1;
  }
  memset(text, 'x', big);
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
  const int ip = 1;
  int id = 77;
  wglab_(&ip, text, &id, big);
  metafl_(text, big);
  const int items = itmcnt_(text, big);
  printf("id %d, items %d\n", id, items);
  fflush(stdout);
  return 0;
}
