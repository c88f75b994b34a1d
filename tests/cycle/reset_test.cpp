// reset: each keyword puts back exactly its own fields, to the values a plot starts with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "cycle/reset.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/plot.hpp"
#include "support/capture.hpp"
#include "support/plot_fixture.hpp"
#include "support/record_fields.hpp"

namespace {

using plk::test::FieldInfo;
using plk::test::FieldKind;

struct Expect {
  const char* key;
  const char* fields;
};

// What each keyword puts back, as the reset table states it: "field=value" where the table gives
// the value (a number for every element, a list of one number per element, u(n) for a length of n
// plot units, a page quantity such as nxldef, "empty" or a quoted text), or the field alone where
// the value is the one the plot starts with.
const Expect kExpect[] = {
    {"ANGL", "nangle=0 sina=0 cosa=1"},
    {"AUTR", "iautrs=0"},
    {"AX3L", "nxl=nxldef nyl=nyldef nzl=nyldef"},
    {"AXCL", "ixclr=-1 iyclr=-1 izclr=-1"},
    {"AXEN", "ixend=0"},
    {"AXIS", "x3axis=2.0"},
    {"AXSL", "nxl=nxldef nyl=nyldef"},
    {"AXSP", "nxa=nxadef nya=nyadef iaxorg=0"},
    {"BARD", "iwthbr=0"},
    {"BARG", "nclust=1"},
    {"BARP", "icenbr=0 ibasbr=0"},
    {"BART", "ibartp=0"},
    {"BARW", "xbarfk=0.75"},
    {"BASA", "nalf=1 iitalc=0 nbasbt=1"},
    {"CENT", "icent=0"},
    {"CHAA", "xcslp=0.0"},
    {"CHAS", "xcspc=0.0"},
    {"CHAW", "xcwth=1.0"},
    {"CHNC", "ichn=0"},
    {"CHNP", "icnpie=2"},
    {"CIRC", "xcirsp=10/xfcuni"},
    {"CLPB", "iazclp=0 iclipp=0 nxclip=0 nyclip=0 nuclip=nxres nvclip=nyres"},
    {"CLPM", "inomch=0"},
    {"CLPW", "iazclp=0 iclipp=0 nxclip=0 nyclip=0 nuclip=nxres nvclip=nyres"},
    {"CLRC", "ncclr"},
    {"COLM", "ncqelt=0"},
    {"COLO", "ncolr"},
    {"COLR", "nca nce"},
    {"CONC", "iclrcr=0"},
    {"CONG", "xcongp=0.5"},
    {"CONM", "xconf1=0.5 xconf2=1.5"},
    {"DIGI", "ndezx=1 ndezbr=1 ndezcr=1 ndzpnt=1 ndzdta=1"},
    {"EUSH", "ieusft=0"},
    {"EXPZ", "iexplb=0"},
    {"FILB", "imfbox=0"},
    {"FILC", "imfmod=0"},
    {"FIXS", "ifixsp=0"},
    {"FLAB", "inoend=1"},
    {"FRAM", "nfra=1"},
    {"FRME", "nfrmes=0"},
    {"GAPC", "igpcrv=0"},
    {"GRAC", "ngrc=-1"},
    {"HEIG", "nhchar=u(36) nwchar=u(24)"},
    {"HNAM", "nhname=u(36)"},
    {"HTIT", "ititle=0"},
    {"IANG", "xitalc=3.732"},
    {"IMGC", "iimgc=0"},
    {"INTA", "ndezx=1"},
    {"LABC", "icbar=-1 icpie=-1 iccon=-1"},
    {"LABD", "nnumx=u(24) xdiscr=500/xfcuni"},
    {"LABE", "numx=1 ixltim=0 ilgx=0 ixlo=2 iwthbr=0 idtpie=1 nlincr=0"},
    {"LABJ", "ixljus=0"},
    {"LABP", "ixlabc=0 iwhrbr=0 ipspie=0"},
    {"LABT", "ixlabt=0 ijspie=0"},
    {"LEGC", "ilgclr=0"},
    {"LEGE", "ilgopt=0"},
    {"LFTT", "nlft=0"},
    {"LINC", "nctyp"},
    {"LINS", "xlinsp=1.5"},
    {"LOGT", "ilgtic=0"},
    {"MAPD", "imapdr=0"},
    {"MAPM", "imapmd=1"},
    {"MAPP", "xpol=0.0 ypol=0.0"},
    {"MAPR", "iltopt=0"},
    {"MAPS", "xazird=1.5707963"},
    {"MDFM", "nxcell=2 nycell=2 xwcell=2.0"},
    {"MIXA", "nmix=0"},
    {"MIXL", "ilgmix=0"},
    {"QLTA", "xqeang=0.0"},
    {"QLTC", "npl=1"},
    {"QLTS", "nwpl=u(300)"},
    {"MYLA", "clabx=empty claby=empty clabz=empty nlbx=0"},
    {"NAMD", "nnamx=u(30)"},
    {"NAME", "cxnam=empty cynam=empty cznam=empty"},
    {"NEGL", "isetng=0"},
    {"NEWM", "csex=\"[]$/\\\""},
    {"NOAR", "ilinsh=1"},
    {"NOBA", "nbar=1"},
    {"NOBG", "inobgd=0"},
    {"NOCH", "nchek=1"},
    {"NOCL", "inomch=0"},
    {"NOFI", "iqefll=1"},
    {"NOGR", "inogr=0"},
    {"NOHI", "inohid=0"},
    {"NOLI", "naxx=1"},
    {"NUMF", "inufmt=0"},
    {"NUMO", "cnumod=\".000\""},
    {"ORIG", "nx0=0 ny0=0"},
    {"PATC", "ncpat"},
    {"PIEC", "ipiecb=0"},
    {"PIEE", "iexpie=0"},
    {"PIEL", "clpie=empty crpie=empty"},
    {"PIEV", "ivcpie=2301 ilnpie=0"},
    {"POLC", "ioppol=0"},
    {"PROJ", "iprojt=0"},
    {"PSME", "ipsinf=0"},
    {"RGTL", "nlcn=0"},
    {"RVYN", "irvnam=0"},
    {"SCAL", "ixlg=0"},
    {"SETB", "fbasis=0.8"},
    {"SETC", "ncolr"},
    {"SETE", "fexp=1.0"},
    {"SETG", "isetgr=4,2,2,4"},
    {"SETM", "csex=\"[]$/\\\""},
    {"SETR", "npb=1 nph=1"},
    {"SETS", "ioptsc=0"},
    {"SHDC", "nshade=0"},
    {"SHDP", "nshd=0 iangsh itypsh idensh icrosh ydifsh"},
    {"SHIE", "nblank=0 nblind=0 iblaut=0"},
    {"SHLS", "iblsur=0 ihlopt=0"},
    {"SMXA", "imixbt=0 nalfbt=0"},
    {"SPLM", "nsplin=3 nsplpt=200"},
    {"SURC", "isfclr=0"},
    {"SURS", "isfsiz=0"},
    {"SURV", "isurvs=0"},
    {"SYMR", "xsymro=0.0"},
    {"THKC", "nthk=1"},
    {"TICK", "nticx=2"},
    {"TICL", "ntic2=u(24) ntic1=u(16)"},
    {"TICP", "nrvx=0"},
    {"TIMO", "ipttim=0"},
    {"TITL", "ctit=empty"},
    {"UNIT", "nunit=6"},
    {"VIEW", "ivuabs=0"},
    {"VKXB", "nvfx=0"},
    {"VKYB", "nvfy=0"},
    {"VKYT", "nvty=0"},
    {"WIDB", "nzb=u(85)"},
    {"WIND", "iwind=0"},
    {"WINM", "iwinmd=0"},
    {"WINS", "iwind=0"},
    {"ZSCA", "isfzsc=0"},
};

// The named number and text fields filled with a sentinel (texts: '~' and a final terminator);
// pointers and streams are left alone.
void fill_sentinels(G_PLAKOR* g, const std::set<std::string>& names) {
  for (const FieldInfo& f : plk::test::record_fields()) {
    if (!names.count(f.name)) continue;
    char* p = plk::test::field_bytes(g, f);
    if (f.kind == FieldKind::TEXT) {
      std::memset(p, '~', f.size - 1);
      p[f.size - 1] = '\0';
    } else {
      std::memset(p, 0x5A, f.size);
    }
  }
}

// Fields that differ between two records (the message counters aside).
std::set<std::string> differing(const G_PLAKOR& a, const G_PLAKOR& b) {
  std::set<std::string> out;
  for (const FieldInfo& f : plk::test::record_fields())
    if (std::memcmp(plk::test::field_bytes(&a, f), plk::test::field_bytes(&b, f), f.size) != 0) out.insert(f.name);
  out.erase("nplerr");
  out.erase("crout");
  return out;
}

// The fields of an expectation, and the values it states.
std::set<std::string> split(const char* s, std::map<std::string, std::string>* values = nullptr) {
  std::set<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) {
    const std::size_t eq = w.find('=');
    out.insert(w.substr(0, eq));
    if (values && eq != std::string::npos) (*values)[w.substr(0, eq)] = w.substr(eq + 1);
  }
  return out;
}

// The expected value of a token, in the record's current units and page.
double expected_number(const G_PLAKOR* g, const std::string& v) {
  if (v.rfind("u(", 0) == 0) return std::trunc(std::stod(v.substr(2)) / g->xfcuni + 0.5);
  if (v == "nxldef") return g->nxldef;
  if (v == "nyldef") return g->nyldef;
  if (v == "nxadef") return g->nxadef;
  if (v == "nyadef") return g->nyadef;
  if (v == "nxres") return g->nxres;
  if (v == "nyres") return g->nyres;
  const std::size_t slash = v.find("/xfcuni");
  if (slash != std::string::npos) return std::stod(v.substr(0, slash)) / g->xfcuni;
  return std::stod(v);
}

bool same_number(double a, double b) { return std::fabs(a - b) <= 1e-6 * (std::fabs(b) > 1 ? std::fabs(b) : 1); }

// A field against its expected value: every element of a number field (or element i of a list),
// each text of a text field.
bool field_holds(const G_PLAKOR* g, const std::string& name, const std::string& value) {
  const FieldInfo* f = plk::test::field_info(name.c_str());
  if (!f || f->kind == FieldKind::PTR) return false;
  const char* p = plk::test::field_bytes(g, *f);
  if (f->kind == FieldKind::TEXT) {
    if (value == "empty") {
      for (std::size_t at = 0; at < f->size; at += f->row)
        if (p[at] != '\0') return false;
      return true;
    }
    return value.size() >= 2 && value.front() == '"' && std::string(p) == value.substr(1, value.size() - 2);
  }
  std::vector<double> want;
  std::stringstream list(value);
  for (std::string item; std::getline(list, item, ',');) want.push_back(expected_number(g, item));
  const std::size_t n = static_cast<std::size_t>(f->elements);
  if (want.size() != 1 && want.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!same_number(plk::test::element(g, *f, static_cast<int>(i)), want[want.size() == 1 ? 0 : i])) return false;
  return true;
}

class Reset : public plk::test::PlotTest {};

TEST_F(Reset, EveryKeywordPutsBackExactlyItsFields) {
  {
    plk::test::CaptureStdout quiet;
    units("INCH");  // lengths of u(n) plot units differ from n
    plkini();
  }
  G_PLAKOR* g = plk::qqgglb();
  ASSERT_NE(g, nullptr);
  // The record as a plot starts; the device is set to one that writes nothing, so that reset
  // works on the record alone.
  g->ndev = 0;
  auto start = std::make_unique<G_PLAKOR>();
  plk::resall(g);
  std::memcpy(start.get(), g, sizeof *g);

  std::set<std::string> all;
  std::map<std::string, std::set<std::string>> expect;
  std::map<std::string, std::map<std::string, std::string>> values;
  for (const Expect& e : kExpect) {
    expect[e.key] = split(e.fields, &values[e.key]);
    all.insert(expect[e.key].begin(), expect[e.key].end());
  }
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
    fill_sentinels(g, all);
    std::memcpy(before.get(), g, sizeof *g);
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    reset(lower.c_str());  // any case
    const std::set<std::string> moved = differing(*before, *g);
    EXPECT_EQ(moved, expect[key]);
    for (const auto& [field, value] : values[key]) EXPECT_TRUE(field_holds(g, field, value)) << field << " = " << value;
    if (!own_values.count(key)) {
      std::set<std::string> off;
      for (const std::string& f : differing(*start, *g))
        if (expect[key].count(f)) off.insert(f);
      EXPECT_EQ(off, std::set<std::string>()) << "fields not at their plot-start values";
    }
  }
  // resall puts back every field that a keyword does, whatever they held (the colour range
  // through the colour table); only the window flag belongs to its keywords alone.
  std::memcpy(g, start.get(), sizeof *g);
  fill_sentinels(g, all);
  plk::resall(g);
  std::set<std::string> left = differing(*start, *g);
  EXPECT_EQ(left, (std::set<std::string>{"iwind"}));

  std::memcpy(g, start.get(), sizeof *g);
  g->ndev = 201;
  plkfin();
}

// The default shading pattern is laid out with the default density factor, on a new record and
// after a plot that changed the factor.
TEST_F(Reset, TheShadingPatternStartsFromTheDefaultFactor) {
  plk::test::CaptureStdout quiet;
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "new record" : "factor changed in the previous plot");
    if (fresh) {
      delglb();
    } else {
      plkini();
      shdfac(3);
      plkfin();
    }
    plkini();
    G_PLAKOR* g = plk::qqgglb();
    const double started = g->ydifsh;
    shdpat(0);
    EXPECT_GT(started, 0);
    EXPECT_DOUBLE_EQ(started, g->ydifsh);
    plkfin();
  }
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
  g->ncmin = 255;
  g->ncmax = 0;
  reset("COLR");
  EXPECT_EQ(g->nca, 1);
  EXPECT_EQ(g->nce, 254);
  g->ndezx[0] = g->ndezbr = 5;
  reset("INTA");
  EXPECT_EQ(g->ndezx[0], 1);
  EXPECT_EQ(g->ndezbr, 5);
  reset("DIGI");
  EXPECT_EQ(g->ndezbr, 1);
  const int warnings = g->nplerr;
  g->nxl = 7;
  reset("xyz");
  reset("ALLX");
  EXPECT_EQ(g->nplerr, warnings + 2);
  EXPECT_EQ(g->nxl, 7);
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
