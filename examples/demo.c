/* The demo: for now it reports which library it runs on. */
#include <stdio.h>

#include "plakor.h"

int main(void) {
  printf("Plakor %.1f, patch level %d\n", getver(), getplv());
  return 0;
}
