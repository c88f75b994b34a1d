// The state record, the level gate and the thread layer: what every routine body needs.
#pragma once
#include <cstddef>
#include <cstdio>

#include "plakor_state.h"

// Public entry points are the only exported symbols; everything else is built hidden.
#define PLK_API __attribute__((visibility("default")))

namespace plk {

using real = plk_real;

// Which front end created a record. The few behaviours in which the builds differ are read from
// the record's policy, so that one body serves every front end.
enum Front { FRONT_C = 0, FRONT_CPP = 1, FRONT_FORTRAN = 2 };

struct FrontPolicy {
  bool upper_names;        // routine names in messages in upper case ("METAFL")
  bool unit_on_at_level0;  // a refused call at level 0 switches message output back on
  bool any_refuses;        // routines allowed at any level refuse (instead of warn and go on)
  bool fortran_format;     // warning lines in the Fortran I4/I8 layout
  bool usage_log;          // plkini and plkfin append to the usage log (not the class library)
  bool callbacks_by_address;  // user routines get every argument by address (Fortran)
};
const FrontPolicy& policy(const G_PLAKOR* g);

// Record creation: zero-filled, first-time defaults, owner front end.
G_PLAKOR* new_record();                         // zero-filled; nullptr when memory fails
void first_defaults(G_PLAKOR* g, Front front);  // the values a new record starts with
[[noreturn]] void die(const char* message);     // prints the message and ends the process (status 1)

// The C gate: find or create the caller's record, then the level test.
G_PLAKOR* jqqlev(int minlev, int maxlev, const char* name);
G_PLAKOR* chkini(const char* name);

// The level test on a given record: copies the name for messages, warns and refuses outside lo..hi.
bool gate_level(G_PLAKOR* g, int lo, int hi, const char* name);
// The test of routines allowed at any level: warns outside 1..3; goes on unless the policy refuses.
bool gate_any(G_PLAKOR* g, const char* name);
// The level test that opens every method of the class: 0 when the object's record lies in
// minlev..maxlev; else warning 3 (at level 0 with the messages switched back on first) and 1.
int jqqlevel(G_PLAKOR* g, int minlev, int maxlev, const char* name);

// Slot table of the thread layer.
G_PLAKOR* qqsglb(int op, int* io);
G_PLAKOR* qqgglb();
void qqmutex(int op);

// Everything hanging from a record: an open plot is ended, then every sub-record is freed by its
// owner (the release functions the field table names). release_record then frees the record itself.
void release_parts(G_PLAKOR* g);
void release_record(G_PLAKOR* g);

// The Fortran builds' single process-wide record.
G_PLAKOR* fortran_record();

}  // namespace plk
