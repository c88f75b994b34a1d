// The usage log: one line per process (the user, the date and time, the library version and the
// caller's text) appended to "plakor.log" in the data folder.
#include "plot/usage_log.hpp"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/number_text.hpp"
#include "generated/bodies/plot.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/date_texts.hpp"
#include "plot/plot_files.hpp"

namespace plk {

namespace {

// The usage log is written once per process; the lock keeps two threads from both writing it.
std::atomic<bool> usage_logged{false};
std::mutex usage_mutex;

}  // namespace

// plklog with the caller's routine name kept for its own later messages.
void log_usage(G_PLAKOR* g) {
  if (!policy(g).usage_log) return;
  char routine[sizeof g->crout];
  std::memcpy(routine, g->crout, sizeof routine);
  call::plklog(g, "c");
  std::memcpy(g->crout, routine, sizeof routine);
}

void plklog(G_PLAKOR* g, const char* text) {
  if (usage_logged.load(std::memory_order_acquire)) return;
  if (!text) text = "";
  if (std::strcmp(text, "none") == 0) {
    usage_logged.store(true, std::memory_order_release);
    return;
  }
  std::lock_guard<std::mutex> lock(usage_mutex);
  if (usage_logged.load(std::memory_order_acquire)) return;
  std::FILE* f = sopnfl(g, 18);
  if (!f) return;  // the next call tries again
  usage_logged.store(true, std::memory_order_release);
  char user[257] = {};
  gusrid(user, sizeof user - 1);
  char head[400] = "";
  append_padded(head, user, 12, true, 398);
  qqscat(head, " ", 398);
  append_padded(head, dddate(), 10, false, 398);
  qqscat(head, "  ", 398);
  append_padded(head, ddtime(), 8, false, 398);
  qqscat(head, " ", 398);
  char version[16];
  qqfcha(getver(), 1, version, sizeof version, 4);
  qqscat(head, version, 398);
  qqscat(head, "  ", 398);
  std::fputs(head, f);
  std::fputs(text, f);
  std::fputc('\n', f);
  std::fclose(f);
}

void rearm_usage_log() { usage_logged.store(false, std::memory_order_release); }

}  // namespace plk
