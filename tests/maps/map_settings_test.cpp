// The settings of the geographic axis system: what each call stores (every other field of the
// record unchanged), and that a wrong call warns and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cycle/reset.hpp"
#include "generated/bodies/maps.hpp"
#include "projections/projections.hpp"
#include "settings/settings_support.hpp"
#include "support/capture.hpp"
#include "support/record.hpp"

namespace {

using plk::real;

// Owns one library record for the length of a test case, brought to the state in which the setting
// calls are accepted. The constructor fills the record in steps and the destructor releases it, so
// an early exit from the scope frees it too.
struct Record {
  Record() : g(plk::new_record()) {
    plk::first_defaults(g, plk::FRONT_C);
    plk::resall(g);  // the plot defaults: INTE, a radius of 90 degrees
    // Set by hand, since no start-up or page call runs here. Level 1 is where projct is accepted;
    // the last case of the table raises it to 2 and gets warning 3.
    g->nlev = 1;
  }
  ~Record() { plk::release_record(g); }
  // A copy would hold the same pointer, and the second destructor would release the record again.
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  G_PLAKOR* g;
};

// One call and all its expected effects. An accepted call has a predicate, field names and an
// empty warning; a refused one has a null predicate, no field names and the full warning text.
struct Case {
  const char* what;
  std::function<void(G_PLAKOR*)> call;
  std::function<bool(const G_PLAKOR*)> stored;  // null for a call that must change nothing
  // Names separated by single spaces, compared as one string, so their order counts: mapref needs
  // "iltopt y1lat y2lat". Empty means that no field may differ.
  const char* fields;
  const char* warning;  // the expected output; empty for none
};

TEST(MapSettings, WhatEachCallStoresAndRefuses) {
  // The keywords also cover lower case and longer words: "merc" is taken as MERC, "GREAT" gives
  // mode 2. Limits are tried from both sides: mappol takes longitude -180.05 but refuses 181. The
  // level 2 case puts nlev back to 1 inside its lambda, otherwise nlev itself would show up as a
  // changed field.
  const Case cases[] = {
      {"projct MERC", [](G_PLAKOR* g) { plk::call::projct(g, "merc"); }, [](auto g) { return g->iprojt == plk::prj::MERC; },
       "iprojt", ""},
      {"projct UTM", [](G_PLAKOR* g) { plk::call::projct(g, "UTM"); }, [](auto g) { return g->iprojt == 4; }, "iprojt", ""},
      {"projct MYPR", [](G_PLAKOR* g) { plk::call::projct(g, "MYPR"); }, [](auto g) { return g->iprojt == 100; },
       "iprojt", ""},
      {"projct LAMB", [](G_PLAKOR* g) { plk::call::projct(g, "LAMBERT"); }, [](auto g) { return g->iprojt == 34; },
       "iprojt", ""},
      {"projct unknown", [](G_PLAKOR* g) { plk::call::projct(g, "ROBI"); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in projct!   (ROBI)\n"},
      {"mappol", [](G_PLAKOR* g) { plk::call::mappol(g, static_cast<real>(-180.05), 45); },
       [](auto g) { return g->xpol == static_cast<real>(-180.05) && g->ypol == 45; }, "xpol ypol", ""},
      {"mappol latitude", [](G_PLAKOR* g) { plk::call::mappol(g, 0, static_cast<real>(90.2)); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mappol!\n"},
      {"mappol longitude", [](G_PLAKOR* g) { plk::call::mappol(g, 181, 0); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mappol!\n"},
      {"mapref", [](G_PLAKOR* g) { plk::call::mapref(g, -60, -20); },
       [](auto g) { return g->y1lat == -60 && g->y2lat == -20 && g->iltopt == -1; }, "iltopt y1lat y2lat", ""},
      {"mapref across the equator", [](G_PLAKOR* g) { plk::call::mapref(g, -10, 20); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapref!\n"},
      {"mapref beyond the pole", [](G_PLAKOR* g) { plk::call::mapref(g, 30, 91); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapref!\n"},
      {"mapsph 90", [](G_PLAKOR* g) { plk::call::mapsph(g, 90); },
       [](auto g) { return g->xazird == 90 * g->fpi; }, "xazird", ""},
      {"mapsph 45", [](G_PLAKOR* g) { plk::call::mapsph(g, 45); },
       [](auto g) { return g->xazird == 45 * g->fpi; }, "xazird", ""},
      {"mapsph 0", [](G_PLAKOR* g) { plk::call::mapsph(g, 0); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapsph!\n"},
      {"mapsph 91", [](G_PLAKOR* g) { plk::call::mapsph(g, 91); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapsph!\n"},
      {"mapmod GREA", [](G_PLAKOR* g) { plk::call::mapmod(g, "GREAT"); }, [](auto g) { return g->imapmd == 2; },
       "imapmd", ""},
      {"mapmod STRA", [](G_PLAKOR* g) { plk::call::mapmod(g, "stra"); }, [](auto g) { return g->imapmd == 0; },
       "imapmd", ""},
      {"mapmod unknown", [](G_PLAKOR* g) { plk::call::mapmod(g, "CURV"); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapmod!   (CURV)\n"},
      {"mapopt AUTO", [](G_PLAKOR* g) { plk::call::mapopt(g, "AUTO", "XAXIS"); }, [](auto g) { return g->imapax == 1; },
       "imapax", ""},
      {"mapopt BOTH", [](G_PLAKOR* g) { plk::call::mapopt(g, "BOTH", "WORLD"); }, [](auto g) { return g->imapop == 2; },
       "imapop", ""},
      {"mapopt option of the other key", [](G_PLAKOR* g) { plk::call::mapopt(g, "BORD", "XAXI"); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapopt!   (BORD)\n"},
      {"mapopt key", [](G_PLAKOR* g) { plk::call::mapopt(g, "AUTO", "YAXI"); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in mapopt!   (YAXI)\n"},
      {"maplab LEFT", [](G_PLAKOR* g) { plk::call::maplab(g, "LEFT", "LATI"); }, [](auto g) { return g->imapl1 == 1; },
       "imapl1", ""},
      {"maplab BOTH", [](G_PLAKOR* g) { plk::call::maplab(g, "both", "latitudes"); },
       [](auto g) { return g->imapl1 == 3; }, "imapl1", ""},
      {"maplab key", [](G_PLAKOR* g) { plk::call::maplab(g, "LEFT", "LONG"); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in maplab!   (LONG)\n"},
      {"maplab option", [](G_PLAKOR* g) { plk::call::maplab(g, "TOP", "LATI"); }, nullptr, "",
       " <<<< Warning 2: Incorrect parameter in maplab!   (TOP)\n"},
      {"projct at level 2", [](G_PLAKOR* g) { g->nlev = 2, plk::call::projct(g, "MERC"), g->nlev = 1; }, nullptr, "",
       " <<<< Warning 3: Incorrect level in projct!   ( 2)\n"},
  };
  for (const Case& c : cases) {
    // A new record for each case keeps settings from carrying over, so cases can be added or
    // reordered freely.
    Record r;
    // Copied by value after the defaults are in place, so that only what the call writes counts as
    // a change.
    G_PLAKOR before = *r.g;
    plk::test::CaptureStdout out;
    c.call(r.g);
    // The whole output is compared, not searched: a second message fails the case, and an accepted
    // call must print nothing.
    EXPECT_EQ(out.text(), c.warning) << c.what;
    // Calling an empty std::function throws, so refused calls skip this check and rely on the
    // field comparison below.
    if (c.stored) {
      EXPECT_TRUE(c.stored(r.g)) << c.what;
    }
    // The predicate looks only at the fields it names; this comparison catches a stray write to
    // another one.
    EXPECT_EQ(plk::test::changed_fields(before, *r.g), c.fields) << c.what;
  }
}

}  // namespace
