// The keywords and file extensions of the device table's rows (devices/device_table.hpp) and the
// default device; metafl, which chooses by keyword, is dispatch/device_choice.cpp.
#include "devices/device_table.hpp"

#include <cstring>

#include "core/messages.hpp"
#include "core/number_text.hpp"

namespace plk {

namespace {

// The keywords of no row of their own: XWIN is window slot 1; MET1 ... MET9 are the window
// (qqgdnr).
struct DeviceKey {
  char key[5];
  int number;
};
constexpr DeviceKey kAliases[] = {{"XWIN", kWindowSlot1}};

constexpr int keyword_count() {
  int n = sizeof kAliases / sizeof kAliases[0];
  for (const DeviceRow& r : device_rows::kRows) n += r.keyword[0] != '\0';
  return n;
}
static_assert(keyword_count() == 36);

}  // namespace

int qqgdnr(G_PLAKOR* g, const char* keyword) {
  char key[5];
  qqkey4(keyword, key);
  if (std::strcmp(key, "MET1") >= 0 && std::strcmp(key, "MET9") <= 0) return kWindow;
  for (const DeviceRow& r : device_rows::kRows)
    if (r.keyword[0] && std::memcmp(key, r.keyword, 4) == 0) return r.first;
  for (const DeviceKey& d : kAliases)
    if (std::memcmp(key, d.key, 4) == 0) return d.number;
  warnc1(g, 2, keyword);
  return 0;
}

int qqgfxt(int ndev, char* ext, int len) {
  const char* text = device_row(ndev).extension;
  int n = 0;
  for (; n < len && text[n]; ++n) ext[n] = text[n];
  if (len >= 0) ext[n] = '\0';
  return n;
}

bool no_device_chosen(const G_PLAKOR* g) { return g->ndev == kNoDevice; }

void choose_default_device(G_PLAKOR* g) {
  g->ndev = kGkspak;
  qqscpy(g->cmeta, "GKSP", 4);
}

}  // namespace plk
