// reset: each keyword puts back exactly its own fields, to the values a plot starts with.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "core/reset.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/plot.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"

namespace {

// One row of the table below: the keyword in capitals and the names of its fields, separated by
// blanks. The names must be spelled as in state_fields.inc, since they are compared with the text
// the PLK_FIELD macro makes from each entry there. A misspelled name never turns up among the
// changed fields, so its keyword fails.
struct Expect {
  const char* key;
  const char* fields;
};

// The fields each keyword puts back.
const Expect kExpect[] = {
    {"ANGL", "nangle"},
    {"AUTR", "iautrs"},
    {"AX3L", "nxl nyl nzl"},
    {"AXCL", "ixclr iyclr izclr"},
    {"AXEN", "ixend"},
    {"AXIS", "x3axis"},
    {"AXSL", "nxl nyl"},
    {"AXSP", "nxa nya iaxorg"},
    {"BARD", "iwthbr"},
    {"BARG", "nclust"},
    {"BARP", "icenbr ibasbr"},
    {"BART", "ibartp"},
    {"BARW", "xbarfk"},
    {"BASA", "nalf iitalc nbasbt"},
    {"CENT", "icent"},
    {"CHAA", "xcslp"},
    {"CHAS", "xcspc"},
    {"CHAW", "xcwth"},
    {"CHNC", "ichn"},
    {"CHNP", "icnpie"},
    {"CIRC", "xcirsp"},
    {"CLPB", "iazclp iclipp nxclip nyclip nuclip nvclip"},
    {"CLPM", "inomch"},
    {"CLPW", "iazclp iclipp nxclip nyclip nuclip nvclip"},
    {"CLRC", "ncclr"},
    {"COLM", "ncqelt"},
    {"COLO", "ncolr"},
    {"COLR", "nca nce"},
    {"CONC", "iclrcr"},
    {"CONG", "xcongp"},
    {"CONM", "xconf1 xconf2"},
    {"DIGI", "ndezx ndezbr ndezcr ndzpnt ndzdta"},
    {"EUSH", "ieusft"},
    {"EXPZ", "iexplb"},
    {"FILB", "imfbox"},
    {"FILC", "imfmod"},
    {"FIXS", "ifixsp"},
    {"FLAB", "inoend"},
    {"FRAM", "nfra"},
    {"FRME", "nfrmes"},
    {"GAPC", "igpcrv"},
    {"GRAC", "ngrc"},
    {"HEIG", "nhchar nwchar"},
    {"HNAM", "nhname"},
    {"HTIT", "ititle"},
    {"IANG", "xitalc"},
    {"IMGC", "iimgc"},
    {"INTA", "ndezx"},
    {"LABC", "icbar icpie iccon"},
    {"LABD", "nnumx xdiscr"},
    {"LABE", "numx ixltim ilgx ixlo iwthbr idtpie nlincr"},
    {"LABJ", "ixljus"},
    {"LABP", "ixlabc iwhrbr ipspie"},
    {"LABT", "ixlabt ijspie"},
    {"LEGC", "ilgclr"},
    {"LEGE", "ilgopt"},
    {"LFTT", "nlft"},
    {"LINC", "nctyp"},
    {"LINS", "xlinsp"},
    {"LOGT", "ilgtic"},
    {"MAPD", "imapdr"},
    {"MAPM", "imapmd"},
    {"MAPP", "xpol ypol"},
    {"MAPR", "iltopt"},
    {"MAPS", "xazird"},
    {"MDFM", "nxcell nycell xwcell"},
    {"MIXA", "nmix"},
    {"MIXL", "ilgmix"},
    {"QLTA", "xqeang"},
    {"QLTC", "npl"},
    {"QLTS", "nwpl"},
    {"MYLA", "clabx claby clabz nlbx"},
    {"NAMD", "nnamx"},
    {"NAME", "cxnam cynam cznam"},
    {"NEGL", "isetng"},
    {"NEWM", "csex"},
    {"NOAR", "ilinsh"},
    {"NOBA", "nbar"},
    {"NOBG", "inobgd"},
    {"NOCH", "nchek"},
    {"NOCL", "inomch"},
    {"NOFI", "iqefll"},
    {"NOGR", "inogr"},
    {"NOHI", "inohid"},
    {"NOLI", "naxx"},
    {"NUMF", "inufmt"},
    {"NUMO", "cnumod"},
    {"ORIG", "nx0 ny0"},
    {"PATC", "ncpat"},
    {"PIEC", "ipiecb"},
    {"PIEE", "iexpie"},
    {"PIEL", "clpie crpie"},
    {"PIEV", "ivcpie ilnpie"},
    {"POLC", "ioppol"},
    {"PROJ", "iprojt"},
    {"PSME", "ipsinf"},
    {"RGTL", "nlcn"},
    {"RVYN", "irvnam"},
    {"SCAL", "ixlg"},
    {"SETB", "fbasis"},
    {"SETC", "ncolr"},
    {"SETE", "fexp"},
    {"SETG", "isetgr"},
    {"SETM", "csex"},
    {"SETR", "npb nph"},
    {"SETS", "ioptsc"},
    {"SHDC", "nshade"},
    {"SHDP", "nshd iangsh itypsh idensh icrosh ydifsh"},
    {"SHIE", "nblank nblind iblaut"},
    {"SHLS", "iblsur ihlopt"},
    {"SMXA", "imixbt nalfbt"},
    {"SPLM", "nsplin nsplpt"},
    {"SURC", "isfclr"},
    {"SURS", "isfsiz"},
    {"SURV", "isurvs"},
    {"SYMR", "xsymro"},
    {"THKC", "nthk"},
    {"TICK", "nticx"},
    {"TICL", "ntic2 ntic1"},
    {"TICP", "nrvx"},
    {"TIMO", "ipttim"},
    {"TITL", "ctit"},
    {"UNIT", "nunit"},
    {"VIEW", "ivuabs"},
    {"VKXB", "nvfx"},
    {"VKYB", "nvfy"},
    {"VKYT", "nvty"},
    {"WIDB", "nzb"},
    {"WIND", "iwind"},
    {"WINM", "iwinmd"},
    {"WINS", "iwind"},
    {"ZSCA", "isfzsc"},
};

// The named number and text fields filled with a sentinel (texts: '~' and a final terminator);
// pointers and streams are left alone.
void fill_sentinels(G_PLAKOR* g, const std::set<std::string>& names) {
// The macro is expanded once for each entry of state_fields.inc and tests its stringized name
// against the set. A kind that begins with TEXT gets '~' up to its last byte, which stays a
// terminator so that the field can still be read as a string. Other kinds get 0x5A in every byte,
// so a 32-bit int becomes 0x5A5A5A5A, or 1515870810, far from any ordinary setting.
#define PLK_FIELD(name, kind, n)                                                          \
  if (names.count(#name)) {                                                               \
    if (std::strncmp(#kind, "TEXT", 4) == 0) {                                            \
      char* p = reinterpret_cast<char*>(&g->name);                                        \
      std::memset(p, '~', sizeof g->name - 1);                                            \
      p[sizeof g->name - 1] = '\0';                                                       \
    } else {                                                                              \
      std::memset(&g->name, 0x5A, sizeof g->name);                                        \
    }                                                                                     \
  }
#include "generated/state_fields.inc"
#undef PLK_FIELD
}

// Fields that differ between two records (the message counters aside).
std::set<std::string> differing(const G_PLAKOR& a, const G_PLAKOR& b) {
  // Fields are compared byte by byte and one at a time, so padding between them plays no part and
  // an array counts as a single name, however many of its elements differ. The comparison is of
  // bits, not values: 0.0 and -0.0 would count as different.
  std::set<std::string> out;
#define PLK_FIELD(name, kind, n) \
  if (std::memcmp(&a.name, &b.name, sizeof a.name) != 0) out.insert(#name);
#include "generated/state_fields.inc"
#undef PLK_FIELD
  // Both names are dropped even if they differ, so a message written between the two snapshots
  // does not show up as a changed field.
  out.erase("nplerr");
  out.erase("crout");
  return out;
}

// Any run of white space separates names, and a name given twice is kept once.
std::set<std::string> split(const char* s) {
  std::set<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.insert(w);
  return out;
}

class Reset : public plk::test::PlotTest {};

// For each keyword the record is put back to the plot start, filled with sentinels, copied, reset
// and compared with the copy. A field that still holds its sentinel was not touched, so the set of
// changed fields is just what the keyword writes, even where it writes the value the field had at
// the start.
TEST_F(Reset, EveryKeywordPutsBackExactlyItsFields) {
  {
    plk::test::CaptureStdout quiet;
    plkini();
  }
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_NE(g, nullptr);
  // The record as a plot starts; the device is set to one that writes nothing, so that reset
  // works on the record alone.
  g->ndev = 0;
  // The snapshot is taken after ndev is set to 0, so every copy back from it keeps that device. It
  // is a plain byte copy: pointers in the record are shared with g and not duplicated.
  auto start = std::make_unique<G_PLAKOR>();
  plk::resall(g);
  std::memcpy(start.get(), g, sizeof *g);

  std::set<std::string> all;
  std::map<std::string, std::set<std::string>> expect;
  for (const Expect& e : kExpect) {
    expect[e.key] = split(e.fields);
    all.insert(expect[e.key].begin(), expect[e.key].end());
  }
  // The table has no row for ALL, hence the 1. Rows with the same key would merge in the map and
  // make the count too small. Together with the lookup of each key in the loop, this means that a
  // keyword added to or taken from reset needs the same change in the table.
  ASSERT_EQ(expect.size() + 1, static_cast<std::size_t>(plk::reset_keyword_count()));
  // Keywords whose values differ from the plot start.
  const std::set<std::string> own_values = {"SETB", "SETE", "COLR", "LABD"};

  auto before = std::make_unique<G_PLAKOR>();
  for (int k = 0; k < plk::reset_keyword_count(); ++k) {
    const std::string key = plk::reset_keyword(k);
    if (key == "ALL") continue;
    SCOPED_TRACE(key);
    ASSERT_TRUE(expect.count(key));
    std::memcpy(g, start.get(), sizeof *g);
    // The sentinels go into the fields of all keywords, not just those of the current one.
    // Otherwise a keyword that also reset a neighbour's field would go unnoticed, since that field
    // would already hold its start value.
    fill_sentinels(g, all);
    std::memcpy(before.get(), g, sizeof *g);
    std::string lower = key;
    // Setting bit 0x20 turns an ASCII capital into its small letter, 'A' 0x41 into 'a' 0x61. The
    // digit in AX3L already has that bit (0x33) and stays as it is.
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    reset(lower.c_str());  // any case
    const std::set<std::string> moved = differing(*before, *g);
    EXPECT_EQ(moved, expect[key]);
    if (!own_values.count(key)) {
      std::set<std::string> off;
      // The fields of the other keywords still hold sentinels and differ from the start as well,
      // so just the fields of this keyword are kept.
      for (const std::string& f : differing(*start, *g))
        if (expect[key].count(f)) off.insert(f);
      EXPECT_EQ(off, std::set<std::string>()) << "fields not at their plot-start values";
    }
  }
  // The last round leaves sentinels in the record, and they must be gone before plkfin works with
  // it.
  std::memcpy(g, start.get(), sizeof *g);
  g->ndev = 201;
  plkfin();
}

TEST_F(Reset, OwnValuesUnknownKeywordAndAll) {
  plk::test::CaptureStdout quiet;
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  EXPECT_FLOAT_EQ(g->fbasis, 0.6f);
  reset("SETB");
  EXPECT_FLOAT_EQ(g->fbasis, 0.8f);
  reset("sete");
  EXPECT_FLOAT_EQ(g->fexp, 1.0f);
  // With ncmin above ncmax, COLR gives the range 1 to 254.
  g->ncmin = 255;
  g->ncmax = 0;
  reset("COLR");
  EXPECT_EQ(g->nca, 1);
  EXPECT_EQ(g->nce, 254);
  // INTA and DIGI share ndezx, but just DIGI covers ndezbr, so the 5 there must outlast the first
  // reset and fall to the second.
  g->ndezx[0] = g->ndezbr = 5;
  reset("INTA");
  EXPECT_EQ(g->ndezx[0], 1);
  EXPECT_EQ(g->ndezbr, 5);
  reset("DIGI");
  EXPECT_EQ(g->ndezbr, 1);
  const int warnings = g->nplerr;
  g->nxl = 7;
  // Each unknown keyword adds one to nplerr and leaves the record's settings alone, as the 7 in
  // nxl shows. ALLX makes sure that a longer word beginning with ALL is not taken for ALL.
  reset("xyz");
  reset("ALLX");
  EXPECT_EQ(g->nplerr, warnings + 2);
  EXPECT_EQ(g->nxl, 7);
  // A negative inanop outlives a full reset, while the 3 set further down goes back to 0.
  g->inanop = -1;
  reset("all");
  EXPECT_EQ(g->nxl, g->nxldef);
  EXPECT_EQ(g->inanop, -1);
  g->inanop = 3;
  reset("All");
  EXPECT_EQ(g->inanop, 0);
  plkfin();
  reset("FRAM");  // outside a plot: warning 3, the reset is still done
  EXPECT_EQ(g->nfra, 1);
}

TEST_F(Reset, AttributeCyclingRestartsOnTheThreadsRecord) {
  plk::test::CaptureStdout quiet;
  plkini();
  G_PLAKOR* g = plk::qqgglb();
  // Each field starts from a value other than the one expected, so a field that resatt left alone
  // would fail.
  g->ncall = 9;
  g->nsym = 4;
  g->icall = 0;
  resatt();
  EXPECT_EQ(g->ncall, 1);
  EXPECT_EQ(g->nsym, 0);
  EXPECT_EQ(g->icall, 1);
  plkfin();
}

}  // namespace
