// The slot table of the thread layer: one record per process, or one per thread once thrini has
// switched the layer on. Lookups run without the mutex, so every slot field is atomic. A slot is
// given back by delglb, by thrfin, or when its thread ends.
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/gate.hpp"

namespace plk {

namespace {

struct Slot {
  std::atomic<int> used{0};
  std::atomic<std::uintptr_t> owner{0};
  std::atomic<G_PLAKOR*> record{nullptr};
};

std::atomic<G_PLAKOR*> p_plakor{nullptr};  // the record while the thread layer is off
std::atomic<int> ithrini{0};
std::atomic<int> nthreads{0};
std::atomic<Slot*> slots{nullptr};
// The library mutex: the slot table, and in every build (also without the thread layer, where
// objects of the class library or separate processes' threads may plot at once) the choice and
// creation of file names. Recursive, since a message printed while it is held may open the
// error file, which takes it again.
pthread_mutex_t plakor_mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

// Marks the threads that hold a slot, so that the slot is released when the thread ends.
pthread_key_t exit_key;
pthread_once_t exit_key_once = PTHREAD_ONCE_INIT;

std::uintptr_t self_id() { return static_cast<std::uintptr_t>(pthread_self()); }

Slot* find_own_slot() {
  Slot* s = slots.load(std::memory_order_acquire);
  const int n = nthreads.load(std::memory_order_acquire);
  if (!s) return nullptr;
  const std::uintptr_t me = self_id();
  for (int i = 0; i < n; ++i)
    if (s[i].used.load(std::memory_order_acquire) && s[i].owner.load(std::memory_order_acquire) == me)
      return &s[i];
  return nullptr;
}

// A thread that ends without delglb: its record is released (an open plot is ended first) and
// its slot freed, so that no later thread, even one given the same thread id, takes it over.
// A thread that ends after thrfin finds no slot.
void release_ending_thread(void*) {
  pthread_mutex_lock(&plakor_mutex);
  Slot* s = find_own_slot();
  G_PLAKOR* g = s ? s->record.exchange(nullptr) : nullptr;
  pthread_mutex_unlock(&plakor_mutex);
  if (!s) return;
  if (g) release_record(g);  // outside the mutex: ending a plot takes it itself
  pthread_mutex_lock(&plakor_mutex);
  s->owner.store(0, std::memory_order_release);
  s->used.store(0, std::memory_order_release);
  pthread_mutex_unlock(&plakor_mutex);
}

void make_exit_key() { pthread_key_create(&exit_key, release_ending_thread); }

}  // namespace

void qqmutex(int op) {
  if (op == 0)
    pthread_mutex_lock(&plakor_mutex);
  else
    pthread_mutex_unlock(&plakor_mutex);
}

G_PLAKOR* qqgglb() {
  if (!ithrini.load(std::memory_order_acquire)) return p_plakor.load(std::memory_order_acquire);
  Slot* s = find_own_slot();
  return s ? s->record.load(std::memory_order_acquire) : nullptr;
}

G_PLAKOR* qqsglb(int op, int* io) {
  switch (op) {
    case 0: {  // get or create the caller's record
      *io = 1;
      Slot* slot = nullptr;
      if (!ithrini.load(std::memory_order_acquire)) {
        if (G_PLAKOR* g = p_plakor.load(std::memory_order_acquire)) return g;
      } else {
        slot = find_own_slot();
        if (slot) {
          if (G_PLAKOR* g = slot->record.load(std::memory_order_acquire)) return g;
        } else {
          pthread_mutex_lock(&plakor_mutex);
          Slot* s = slots.load(std::memory_order_acquire);
          const int n = nthreads.load(std::memory_order_acquire);
          for (int i = 0; i < n && !slot; ++i)
            if (!s[i].used.load(std::memory_order_acquire)) slot = &s[i];
          if (slot) {
            slot->owner.store(self_id(), std::memory_order_release);
            slot->used.store(1, std::memory_order_release);
          }
          pthread_mutex_unlock(&plakor_mutex);
          if (!slot) die("Too many threads!\n");
          pthread_once(&exit_key_once, make_exit_key);
          pthread_setspecific(exit_key, slot);  // any non-null value: the thread holds a slot
        }
      }
      G_PLAKOR* g = new_record();
      if (!g) die(">>>> Not enough memory for global variables!\n");
      if (slot)
        slot->record.store(g, std::memory_order_release);
      else
        p_plakor.store(g, std::memory_order_release);
      *io = 0;
      return g;
    }
    case 1: {  // free the caller's record; the slot keeps no dangling pointer
      *io = 0;
      if (!ithrini.load(std::memory_order_acquire)) {
        std::free(p_plakor.exchange(nullptr));
        return nullptr;
      }
      pthread_mutex_lock(&plakor_mutex);
      if (Slot* s = find_own_slot()) {
        std::free(s->record.exchange(nullptr));
        s->owner.store(0, std::memory_order_release);
        s->used.store(0, std::memory_order_release);
      }
      pthread_mutex_unlock(&plakor_mutex);
      return nullptr;
    }
    case 2: {  // thread layer on with *io slots
      const int n = *io;
      Slot* s = n > 0 ? new (std::nothrow) Slot[static_cast<std::size_t>(n)] : nullptr;
      if (!s) {
        *io = 2;
        return nullptr;
      }
      nthreads.store(n, std::memory_order_release);
      slots.store(s, std::memory_order_release);
      *io = p_plakor.load() ? 3 : 0;
      ithrini.store(1, std::memory_order_release);
      return nullptr;
    }
    case 3: {  // thread layer off: frees every slot's record and the table
      ithrini.store(0, std::memory_order_release);
      *io = 0;
      Slot* s = slots.exchange(nullptr);
      const int n = nthreads.exchange(0);
      if (s) {
        for (int i = 0; i < n; ++i) std::free(s[i].record.exchange(nullptr));
        delete[] s;
      }
      return nullptr;
    }
    case 4: {  // the record of slot *io (null for a free slot)
      const int i = *io;
      Slot* s = slots.load(std::memory_order_acquire);
      if (!s || i < 0 || i >= nthreads.load(std::memory_order_acquire)) {
        *io = 1;
        return nullptr;
      }
      *io = 0;
      return s[i].used.load(std::memory_order_acquire) ? s[i].record.load(std::memory_order_acquire)
                                                       : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace plk
