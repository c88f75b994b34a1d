// The plot defaults. resall writes the record's fields directly where the setting routine of a
// field is not part of the library yet, and calls the setters that send their state to the
// device (line width, shading pattern, window options, character height, text angle, default font)
// where they are.
#include "core/reset.hpp"

#include <cstdlib>
#include <cstring>

#include "colours/colour_tables.hpp"
#include "core/messages.hpp"
#include "core/numeric.hpp"
#include "devices/device_numbers.hpp"
#include "devices/dispatch.hpp"
#include "generated/bodies/attributes.hpp"
#include "generated/bodies/fonts.hpp"
#include "generated/bodies/line_width.hpp"
#include "generated/bodies/text.hpp"
#include "pen/hatch_fill.hpp"
#include "pen/pen_path.hpp"
#include "raster/window_layer.hpp"
#include "axes/axis_system.hpp"
#include "devices/device_ops.hpp"

namespace plk {

namespace {

// Lengths passed here are whole tenths of a millimetre, so 36 means 3.6 mm and 24 means 2.4 mm.
// The result is an int count of plot units, which can come out as 0 for a very short length; see
// npb in resall.
inline int u(const G_PLAKOR* g, int n) { return jqquni(g, n); }

// Sets every element of an array field to one value, converted to the element type, so the same
// call serves int fields and real ones (0.8 is narrowed where real is single precision). The
// length is deduced from the array's type, so a field turned into a pointer stops compiling here
// instead of being filled in part.
template <class T, std::size_t N, class V>
void fill(T (&a)[N], V v) {
  for (auto& e : a) e = static_cast<T>(v);
}

// Empties a table of N texts of M characters each. The argument is a reference to the array, so
// sizeof covers all N * M bytes and not the size of a pointer.
template <std::size_t N, std::size_t M>
void clear_texts(char (&a)[N][M]) {
  std::memset(a, 0, sizeof a);  // the whole text, so no old characters stay behind
}

// Puts back the x and y lengths only. There is no separate default for z: AX3L and resall follow
// this call by giving nzl the y default.
void axis_lengths(G_PLAKOR* g) {
  g->nxl = g->nxldef;
  g->nyl = g->nyldef;
}

// Opens the clip rectangle to the whole page, from 0,0 to nxres,nyres, for both CLPB and CLPW.
// resall writes the same values field by field, so a change to these defaults belongs in both
// places.
void clip_window(G_PLAKOR* g) {
  g->iazclp = 0;
  g->iclipp = 0;
  g->nxclip = 0;
  g->nyclip = 0;
  g->nuclip = g->nxres;
  g->nvclip = g->nyres;
  qqhwclp(g, 0, 0, g->nxres, g->nyres, 1);  // devices that clip themselves follow
}

// Serves NOCL and CLPM. Only state 2 of iclipp needs more than clearing inomch.
void no_clip(G_PLAKOR* g) {
  g->inomch = 0;
  if (g->iclipp == 2) {  // clipping held at the axis system: set it again with clipping on
    g->iclipp = 0;
    sclpax(g, 1);
    sclpax(g, 0);
    // Puts the held state back after the two calls, so iclipp ends at 2 as it began, whatever
    // sclpax left in it.
    g->iclipp = 2;
  }
}

// punit and nunit are chosen from the same test and must change together: with perrfl set, it
// becomes punit and nunit is 17; without it, punit is null and nunit is 6.
void message_unit(G_PLAKOR* g) {
  g->punit = g->perrfl;
  g->nunit = g->perrfl ? 17 : 6;
}

// The default height through height, which tells an active device font at once.
void character_height(G_PLAKOR* g) {
  // Text or lines already waiting in the pen path are drawn before the height changes.
  qqstrk(g);
  height(g, u(g, 36));
}

// Goes through qqsclr instead of writing ncolr, unlike the branch of resall that only records the
// colour.
void foreground(G_PLAKOR* g) { qqsclr(g, g->nfgclr); }

// The pointer is cleared right after the free, so a second call, such as PSME followed by a full
// reset, passes null to free, which does nothing.
void free_psinfo(G_PLAKOR* g) {
  std::free(g->cpsinf);  // a text left without its flag is freed as well
  g->cpsinf = nullptr;
  g->ipsinf = 0;
}

void new_mix(G_PLAKOR* g) { std::memcpy(g->csex, "[]$/\\", 6); }

// Empties the label texts of x, y and z and clears nlbx with them, so that neither is left
// describing the other's old state.
void my_labels(G_PLAKOR* g) {
  clear_texts(g->clabx);
  clear_texts(g->claby);
  clear_texts(g->clabz);
  fill(g->nlbx, 0);
}

void axis_names(G_PLAKOR* g) {
  std::memset(g->cxnam, 0, sizeof g->cxnam);
  std::memset(g->cynam, 0, sizeof g->cynam);
  std::memset(g->cznam, 0, sizeof g->cznam);
}

// The flush comes first: lines still held in the pen path were made while the shielded areas
// applied, and clearing the counts before drawing them would let them through those areas.
void shields(G_PLAKOR* g) {
  qqstrk(g);
  g->nblank = 0;
  g->nblind = 0;
  fill(g->iblaut, 0);
}

// One row of the keyword table. key has room for four characters and the terminator; a shorter key
// is padded with zeros, and a longer literal does not compile. put is a plain function pointer, so
// a row can name a helper or hold a lambda without captures. The lambdas write their own
// constants, so a default changed in resall does not reach the keyword by itself.
struct Keyword {
  const char key[5];
  void (*put)(G_PLAKOR*);
};

// The keywords of reset, each with the fields it puts back (the values resall gives them).
const Keyword kKeywords[] = {
    {"ALL", [](G_PLAKOR* g) { resall(g); }},
    {"ANGL", [](G_PLAKOR* g) { angle(g, 0); }},
    {"AUTR", [](G_PLAKOR* g) { g->iautrs = 0; }},
    {"AX3L", [](G_PLAKOR* g) { axis_lengths(g); g->nzl = g->nyldef; }},
    {"AXCL", [](G_PLAKOR* g) { fill(g->ixclr, -1); fill(g->iyclr, -1); fill(g->izclr, -1); }},
    {"AXEN", [](G_PLAKOR* g) { fill(g->ixend, 0); }},
    {"AXIS", [](G_PLAKOR* g) { fill(g->x3axis, 2.0); }},
    {"AXSL", axis_lengths},
    {"AXSP", [](G_PLAKOR* g) { g->nxa = g->nxadef; g->nya = g->nyadef; g->iaxorg = 0; }},
    {"BARD", [](G_PLAKOR* g) { g->iwthbr = 0; }},
    {"BARG", [](G_PLAKOR* g) { g->nclust = 1; }},
    {"BARP", [](G_PLAKOR* g) { g->icenbr = 0; g->ibasbr = 0; }},
    {"BART", [](G_PLAKOR* g) { g->ibartp = 0; }},
    {"BARW", [](G_PLAKOR* g) { g->xbarfk = static_cast<real>(0.75); }},
    {"BASA", [](G_PLAKOR* g) { g->nalf = 1; g->iitalc = 0; g->nbasbt = 1; }},
    {"CENT", [](G_PLAKOR* g) { g->icent = 0; }},
    {"CHAA", [](G_PLAKOR* g) { g->xcslp = 0; }},
    {"CHAS", [](G_PLAKOR* g) { g->xcspc = 0; }},
    {"CHAW", [](G_PLAKOR* g) { g->xcwth = 1; }},
    {"CHNC", [](G_PLAKOR* g) { g->ichn = 0; }},
    {"CHNP", [](G_PLAKOR* g) { g->icnpie = 2; }},
    {"CIRC", [](G_PLAKOR* g) { g->xcirsp = 10 / g->xfcuni; }},
    {"CLPB", clip_window},
    {"CLPM", no_clip},
    {"CLPW", clip_window},
    {"CLRC", reset_cyclic_colours},
    {"COLM", [](G_PLAKOR* g) { g->ncqelt = 0; }},
    {"COLO", foreground},
    {"COLR", [](G_PLAKOR* g) {
       // nca and nce become the range just inside the two limits, whichever way round the limits
       // are stored: 1 and 254 give 2 and 253, and so do 254 and 1.
       g->nca = (g->ncmin < g->ncmax ? g->ncmin : g->ncmax) + 1;
       g->nce = (g->ncmin > g->ncmax ? g->ncmin : g->ncmax) - 1;
     }},
    {"CONC", [](G_PLAKOR* g) { g->iclrcr = 0; }},
    {"CONG", [](G_PLAKOR* g) { g->xcongp = static_cast<real>(0.5); }},
    {"CONM", [](G_PLAKOR* g) { g->xconf1 = static_cast<real>(0.5); g->xconf2 = static_cast<real>(1.5); }},
    {"DIGI", [](G_PLAKOR* g) {
       // INTA puts back only this first field; DIGI also covers bars, contours and the two data
       // fields below.
       fill(g->ndezx, 1);
       g->ndezbr = 1;
       g->ndezcr = 1;
       g->ndzpnt = 1;
       g->ndzdta = 1;
     }},
    {"EUSH", [](G_PLAKOR* g) { g->ieusft = 0; }},
    {"EXPZ", [](G_PLAKOR* g) { g->iexplb = 0; }},
    {"FILB", [](G_PLAKOR* g) { g->imfbox = 0; }},
    {"FILC", [](G_PLAKOR* g) { g->imfmod = 0; }},
    {"FIXS", [](G_PLAKOR* g) { g->ifixsp = 0; }},
    {"FLAB", [](G_PLAKOR* g) { g->inoend = 1; }},
    {"FRAM", [](G_PLAKOR* g) { g->nfra = 1; }},
    {"FRME", [](G_PLAKOR* g) { g->nfrmes = 0; }},
    {"GAPC", [](G_PLAKOR* g) { fill(g->igpcrv, 0); }},
    {"GRAC", [](G_PLAKOR* g) { g->ngrc = -1; }},
    {"HEIG", [](G_PLAKOR* g) { character_height(g); g->nwchar = u(g, 24); }},
    {"HNAM", [](G_PLAKOR* g) { g->nhname = u(g, 36); }},
    {"HTIT", [](G_PLAKOR* g) { g->ititle = 0; }},
    {"IANG", [](G_PLAKOR* g) { g->xitalc = static_cast<real>(3.732); }},
    {"IMGC", [](G_PLAKOR* g) { g->iimgc = 0; }},
    {"INTA", [](G_PLAKOR* g) { fill(g->ndezx, 1); }},
    {"LABC", [](G_PLAKOR* g) { g->icbar = -1; g->icpie = -1; g->iccon = -1; }},
    {"LABD", [](G_PLAKOR* g) { fill(g->nnumx, u(g, 24)); g->xdiscr = 500 / g->xfcuni; }},
    {"LABE", [](G_PLAKOR* g) {
       // This one keyword reaches beyond the axes: iwthbr belongs to the bars, idtpie to the pies
       // and nlincr to the contours, as the sections of resall show.
       fill(g->numx, 1);
       fill(g->ixltim, 0);
       fill(g->ilgx, 0);
       fill(g->ixlo, 2);
       g->iwthbr = 0;
       g->idtpie = 1;
       g->nlincr = 0;
     }},
    {"LABJ", [](G_PLAKOR* g) { fill(g->ixljus, 0); }},
    {"LABP", [](G_PLAKOR* g) { fill(g->ixlabc, 0); g->iwhrbr = 0; g->ipspie = 0; }},
    {"LABT", [](G_PLAKOR* g) { fill(g->ixlabt, 0); g->ijspie = 0; }},
    {"LEGC", [](G_PLAKOR* g) { g->ilgclr = 0; }},
    {"LEGE", [](G_PLAKOR* g) { g->ilgopt = 0; }},
    {"LFTT", [](G_PLAKOR* g) { g->nlft = 0; }},
    {"LINC", reset_cyclic_types},
    {"LINS", [](G_PLAKOR* g) { g->xlinsp = static_cast<real>(1.5); }},
    {"LOGT", [](G_PLAKOR* g) { g->ilgtic = 0; }},
    {"MAPD", [](G_PLAKOR* g) { g->imapdr = 0; }},
    {"MAPM", [](G_PLAKOR* g) { g->imapmd = 1; }},
    {"MAPP", [](G_PLAKOR* g) { g->xpol = 0; g->ypol = 0; }},
    {"MAPR", [](G_PLAKOR* g) { g->iltopt = 0; }},
    {"MAPS", [](G_PLAKOR* g) { g->xazird = static_cast<real>(1.5707963); }},
    {"MDFM", [](G_PLAKOR* g) { g->nxcell = 2; g->nycell = 2; g->xwcell = 2; }},
    {"MIXA", [](G_PLAKOR* g) { g->nmix = 0; }},
    {"MIXL", [](G_PLAKOR* g) { g->ilgmix = 0; }},
    {"QLTA", [](G_PLAKOR* g) { g->xqeang = 0; }},
    {"QLTC", [](G_PLAKOR* g) { g->npl = 1; }},
    {"QLTS", [](G_PLAKOR* g) { g->nwpl = u(g, 300); }},
    {"MYLA", my_labels},
    {"NAMD", [](G_PLAKOR* g) { fill(g->nnamx, u(g, 30)); }},
    {"NAME", axis_names},
    {"NEGL", [](G_PLAKOR* g) { g->isetng = 0; }},
    {"NEWM", new_mix},
    {"NOAR", [](G_PLAKOR* g) { g->ilinsh = 1; }},
    {"NOBA", [](G_PLAKOR* g) { g->nbar = 1; }},
    {"NOBG", [](G_PLAKOR* g) { g->inobgd = 0; }},
    {"NOCH", [](G_PLAKOR* g) { g->nchek = 1; }},
    {"NOCL", no_clip},
    {"NOFI", [](G_PLAKOR* g) { g->iqefll = 1; }},
    {"NOGR", [](G_PLAKOR* g) { g->inogr = 0; }},
    {"NOHI", [](G_PLAKOR* g) { qqstrk(g); g->inohid = 0; }},
    {"NOLI", [](G_PLAKOR* g) { fill(g->naxx, 1); }},
    {"NUMF", [](G_PLAKOR* g) { g->inufmt = 0; }},
    {"NUMO", [](G_PLAKOR* g) { std::memcpy(g->cnumod, ".000", 5); }},
    {"ORIG", [](G_PLAKOR* g) { g->nx0 = 0; g->ny0 = 0; }},
    {"PATC", reset_cyclic_patterns},
    {"PIEC", [](G_PLAKOR* g) { g->ipiecb = 0; }},
    {"PIEE", [](G_PLAKOR* g) { g->iexpie = 0; }},
    {"PIEL", [](G_PLAKOR* g) { std::memset(g->clpie, 0, sizeof g->clpie); std::memset(g->crpie, 0, sizeof g->crpie); }},
    {"PIEV", [](G_PLAKOR* g) { g->ivcpie = 2301; g->ilnpie = 0; }},
    {"POLC", [](G_PLAKOR* g) { g->ioppol = 0; }},
    {"PROJ", [](G_PLAKOR* g) { g->iprojt = 0; }},
    {"PSME", free_psinfo},
    {"RGTL", [](G_PLAKOR* g) { g->nlcn = 0; }},
    {"RVYN", [](G_PLAKOR* g) { g->irvnam = 0; }},
    {"SCAL", [](G_PLAKOR* g) { fill(g->ixlg, 0); }},
    {"SETB", [](G_PLAKOR* g) { g->fbasis = static_cast<real>(0.8); }},
    {"SETC", foreground},
    {"SETE", [](G_PLAKOR* g) { g->fexp = 1; }},
    {"SETG", [](G_PLAKOR* g) { g->isetgr[0] = 4; g->isetgr[1] = 2; g->isetgr[2] = 2; g->isetgr[3] = 4; }},
    {"SETM", new_mix},
    {"SETR", [](G_PLAKOR* g) { g->npb = 1; g->nph = 1; }},
    {"SETS", [](G_PLAKOR* g) { fill(g->ioptsc, 0); }},
    {"SHDC", [](G_PLAKOR* g) { g->nshade = 0; }},
    {"SHDP", [](G_PLAKOR* g) { qqshdpat(g, 0); }},
    {"SHIE", shields},
    {"SHLS", [](G_PLAKOR* g) { qqstrk(g); g->iblsur = 0; g->ihlopt = 0; }},
    {"SMXA", [](G_PLAKOR* g) { g->imixbt = 0; fill(g->nalfbt, 0); }},
    {"SPLM", [](G_PLAKOR* g) { g->nsplin = 3; g->nsplpt = 200; }},
    {"SURC", [](G_PLAKOR* g) { g->isfclr = 0; }},
    {"SURS", [](G_PLAKOR* g) { g->isfsiz = 0; }},
    {"SURV", [](G_PLAKOR* g) { g->isurvs = 0; }},
    {"SYMR", [](G_PLAKOR* g) { g->xsymro = 0; }},
    {"THKC", [](G_PLAKOR* g) { g->nthk = 1; }},
    {"TICK", [](G_PLAKOR* g) { fill(g->nticx, 2); }},
    {"TICL", [](G_PLAKOR* g) { g->ntic2 = u(g, 24); g->ntic1 = u(g, 16); }},
    {"TICP", [](G_PLAKOR* g) { fill(g->nrvx, 0); }},
    {"TIMO", [](G_PLAKOR* g) { g->ipttim = 0; }},
    {"TITL", [](G_PLAKOR* g) { clear_texts(g->ctit); }},
    {"UNIT", message_unit},
    {"VIEW", [](G_PLAKOR* g) { g->ivuabs = 0; }},
    {"VKXB", [](G_PLAKOR* g) { g->nvfx = 0; }},
    {"VKYB", [](G_PLAKOR* g) { g->nvfy = 0; }},
    {"VKYT", [](G_PLAKOR* g) { g->nvty = 0; }},
    {"WIDB", [](G_PLAKOR* g) { g->nzb = u(g, 85); }},
    {"WIND", [](G_PLAKOR* g) { g->iwind = 0; }},
    {"WINM", [](G_PLAKOR* g) { g->iwinmd = 0; }},
    {"WINS", [](G_PLAKOR* g) { g->iwind = 0; }},
    {"ZSCA", [](G_PLAKOR* g) { g->isfzsc = 0; }},
};

constexpr int kKeywordCount = static_cast<int>(sizeof kKeywords / sizeof kKeywords[0]);
// A row added to or taken from the table stops the build until this number is changed with it,
// which guards against a keyword lost by accident.
static_assert(kKeywordCount == 133);

}  // namespace

// The upper bound for reset_keyword: indices run from 0 to this count less one.
int reset_keyword_count() { return kKeywordCount; }
// Index 0 gives "ALL" and 132 gives "ZSCA"; a negative index or one from 133 up gives an empty
// text, never null. The text lives in the static table, so the caller may keep the pointer and
// must not free it.
const char* reset_keyword(int k) { return k >= 0 && k < kKeywordCount ? kKeywords[k].key : ""; }

// Fills the 30 slots with types 0 to 7 over and over: slot 7 holds 7, slot 8 starts again at 0 and
// slot 29 holds 5.
void reset_cyclic_types(G_PLAKOR* g) {
  for (int k = 0; k < 30; ++k) g->nctyp[k] = k % 8;
}
// Repeats the first eight entries of nrclrd over the 30 slots, so slot 8 equals slot 0. The values
// are copied at the time of the call: nrclrd must be filled before, and a later change to it shows
// only after another call.
void reset_cyclic_colours(G_PLAKOR* g) {
  for (int k = 0; k < 30; ++k) g->ncclr[k] = g->nrclrd[k % 8];
}
// Patterns 0 to 17, then again from 0: slot 18 holds 0 and slot 29 holds 11.
void reset_cyclic_patterns(G_PLAKOR* g) {
  for (int k = 0; k < 30; ++k) g->ncpat[k] = k % 18;
}

// Sends the counters back to the start of the cycle. The slot lists themselves (nctyp, ncclr,
// ncpat) stay as the plot set them; resall restores those with separate calls.
void restart_attribute_cycle(G_PLAKOR* g) {
  g->ncall = 1;
  g->icall = 1;
  g->iset = 1;
  g->nsym = 0;
}

// The form without a record argument: it takes the record from qqgglb and does nothing when there
// is none.
void resatt() {
  G_PLAKOR* g = qqgglb();
  if (g) restart_attribute_cycle(g);
}

// Puts back one group of defaults by a linear search of the table. Case does not matter and
// characters after the fourth are ignored, so "title" and "TITL" both find TITL. "ALL" finds the
// full reset, but "ALLX" finds nothing, since the cut key must equal the table's key exactly.
void reset(G_PLAKOR* g, const char* key) {
  // The first four characters in upper case; a shorter keyword matches only its own length.
  char k[5] = {};
  // At most four characters are stored, so k[4] stays 0 and ends the text. The null test stands
  // before key[i] is read; a null or empty key leaves k empty, which matches no row.
  for (int i = 0; i < 4 && key && key[i]; ++i) k[i] = upper_ascii(key[i]);
  for (const Keyword& w : kKeywords)
    if (std::strcmp(w.key, k) == 0) {
      w.put(g);
      return;
    }
  // An unknown keyword changes no field. The warning carries the key as the caller wrote it, not
  // the shortened upper-case copy, and an empty text in place of null.
  warnc1(g, 2, key ? key : "");
}

// Puts the whole record back to its plot-start state, either at a plot start or through the
// keyword ALL. The order matters at the beginning: held lines are drawn under their old settings,
// then the colour table is loaded before the foreground is taken from the record. Several defaults
// are derived from the record, so nxres, nyres, nxldef, nyldef, nxadef, nyadef, nrclrd and xfcuni
// must hold their values before the call.
void resall(G_PLAKOR* g) {
  // A solid line; the current colour.
  qqstrk(g);
  // A pattern of one element stands for the solid line. Its other two fields, nmrkc and xoff, are
  // cleared further down, among the shading patterns and curves.
  g->nmrk = 1;
  // The whole array is cleared before its first element is set; in the other order the 1 would be
  // lost.
  fill(g->nmray, 0);
  g->nmray[0] = 1;
  g->nmrind = 1;
  g->nmidxc = 1;
  g->nstrt = 0;
  g->ncolr = 0;

  // The colour table of the device and its foreground. The metafiles carry no colour until the
  // plot sets one (their readers start with the foreground); the PostScript page starts black,
  // so the foreground is written there, and the windows and raster images draw in it.
  load_colour_table(g, g->ndev == kPost ? kTabRGrey : kTabRain);
  shwvlt(g);
  if (is_postscript_family(g->ndev) || is_pixel_device(g->ndev))
    qqsclr(g, g->nfgclr);
  else
    g->ncolr = g->nfgclr;

  // Level, device, page, origin and clipping.
  g->nx0 = 0;
  g->ny0 = 0;
  g->nxclip = 0;
  g->nyclip = 0;
  // The clip rectangle is the whole page, as in clip_window; here only the fields are written.
  g->nuclip = g->nxres;
  g->nvclip = g->nyres;
  g->iclipp = 0;
  g->inomch = 0;
  g->iproto = 1;
  g->iflgco = 0;
  // Window geometry and modes.
  g->iwinsc = 10000;
  g->iwinmd = 0;
  g->ipgorg = 0;
  g->ikeyop = 0;
  g->icurtp = 1;
  g->icurps = 0;
  g->icurun = 0;
  g->ioppag = 0;
  // Scale factors, units, error output.
  g->xzbfsc = static_cast<real>(1.5);
  g->xpgoff = 0;
  g->iwintp = 0;
  g->izbfmd = 1;
  g->idbfmd = 1;
  message_unit(g);
  g->ierrmd = 1;
  // Line attributes and pen path.
  g->ityp = 0;
  g->ilinjn = 2;
  g->ilincp = 2;
  g->xlinml = 2;
  g->ihlopt = 0;
  g->nmxtyp = 8;
  g->nmxsym = 23;
  g->nmysym = 0;
  g->xsymro = 0;

  // Text: alphabet, hardware font, character width and height, texts emptied, angle.
  g->ialf = 1;
  g->ipsfnt = 0;
  // Width 2.4 mm goes with the height of 3.6 mm set on the next line; HEIG restores the same pair.
  g->nwchar = u(g, 24);
  character_height(g);
  my_labels(g);
  axis_names(g);
  clear_texts(g->ctit);
  // Exactly four characters are copied, without a terminator, so the field is four marks and not a
  // C string. cnumod below differs: its count of 5 includes the terminator.
  std::memcpy(g->cundsc, "0000", 4);  // no title line underlined
  angle(g, 0);
  // Counters and slot lists are restored together, so the first curve of the new plot starts at
  // slot 0 of the default lists, not partway through the old ones.
  restart_attribute_cycle(g);
  reset_cyclic_types(g);
  reset_cyclic_colours(g);
  reset_cyclic_patterns(g);
  qqshdpat(g, 0);
  std::memcpy(g->cnumod, ".000", 5);

  // Text, formulas and alphabets.
  g->xcslp = 0;
  g->xcspc = 0;
  g->xcwth = 1;
  g->xtexf1 = 1;
  g->nxtold = 0;
  g->nytold = 0;
  g->nmix = 0;
  g->itexop = 0;
  g->ilimop = 1;
  g->ifixsp = 0;
  g->iitalc = 0;
  g->nfrmes = 0;
  // The literals are doubles. The cast narrows them where real is single precision and leaves them
  // unchanged in the PLK_DOUBLE build.
  g->xlinsp = static_cast<real>(1.5);
  g->fbasis = static_cast<real>(0.6);
  g->fexp = static_cast<real>(0.8);
  g->itxtjs = 0;
  g->itxtjv = 0;
  g->itxtbg = -1;
  g->inufmt = 0;
  g->xtexwk = 0;
  g->xsp1br = 0;
  g->xsp2br = 0;
  g->xsclbr = 1;
  g->xwthbr = 1;
  g->xspcop = 1;
  g->ilexsq = 0;
  g->ihgtal = 0;
  g->ihgtmd = 0;
  g->ioptbr = 0;
  new_mix(g);
  // Axes.
  axis_lengths(g);
  // The z axis takes the default length of y.
  g->nzl = g->nyldef;
  fill(g->naxx, 1);
  fill(g->nticx, 2);
  fill(g->numx, 1);
  fill(g->ixlg, 0);
  fill(g->ixlo, 2);
  fill(g->ilgx, 0);
  fill(g->ndezx, 1);
  fill(g->ixdgop, 0);
  fill(g->nrvx, 0);
  fill(g->ixlabc, 0);
  fill(g->ixlabt, 0);
  fill(g->ixljus, 0);
  fill(g->ixend, 0);
  // Distances in tenths of a millimetre: 2.4 mm here and 3.0 mm for nnamx on the next line.
  fill(g->nnumx, u(g, 24));
  fill(g->nnamx, u(g, 30));
  fill(g->ixjnam, 0);
  fill(g->ixltim, 0);
  fill(g->ixdfmt, 0);
  fill(g->ixdlan, 0);
  fill(g->ixdmon, 0);
  fill(g->ixdday, 1);
  fill(g->ixdyea, 0);
  fill(g->ixdstp, 0);
  fill(g->ixdupp, 0);
  fill(g->ixdsep, 45);
  fill(g->ixdtic, 0);
  // Tick lengths of 1.6 mm and 2.4 mm, the same pair that TICL restores.
  g->ntic1 = u(g, 16);
  g->ntic2 = u(g, 24);
  g->nlcn = 0;
  g->irvnam = 0;
  g->ilgtic = 0;
  g->ipttim = 0;
  g->iexplb = 0;
  g->nhname = u(g, 36);
  // Files, streams and output options.
  g->imfbox = 0;
  g->imfmod = 0;
  g->nx0tif = 0;
  g->ny0tif = 0;
  g->iimgc = 0;
  g->ioptif = 0;
  g->ivltfl = 0;
  g->ihwlin = 1;
  g->ihwshd = 1;
  g->iplyop = 0;
  g->iflwin = 0;
  // Two-dimensional axis system.
  g->igraf3 = 0;
  g->iaxsfr = 0;
  g->ismith = 0;
  g->inogr = 0;
  g->iax2gr = 0;
  g->nfra = 1;
  g->ifrclr = -1;
  g->icent = 0;
  // The position comes from the record's own defaults, not from constants, so it follows whatever
  // page set nxadef and nyadef.
  g->nxa = g->nxadef;
  g->nya = g->nyadef;
  g->iaxorg = 0;
  g->ititps = 0;
  g->ititle = 0;
  g->itimlb = 0;
  g->naxbgd = -1;
  fill(g->ixclr, -1);
  fill(g->iyclr, -1);
  fill(g->izclr, -1);
  g->isetgr[0] = 4;
  g->isetgr[1] = 2;
  g->isetgr[2] = 2;
  g->isetgr[3] = 4;
  g->nvty = 0;
  g->ngrc = -1;
  g->ngrcsv = -1;
  g->nlft = 0;
  g->icallb = 0;
  g->icallc = 0;
  fill(g->ioptsc, 0);
  g->isndbf = 1;
  // Colour bar and colour-plot cells.
  g->nzb = u(g, 85);
  // Starts equal to nzb, at 8.5 mm; the keyword WIDB writes nzb alone.
  g->nzzb = u(g, 85);
  g->nvfx = 0;
  g->nvfy = 0;
  g->inobgd = 0;
  g->iautrs = 0;
  g->nfrabr = 0;
  g->iposbr = 0;
  g->ijusbr = 0;
  // A tenth of a millimetre, but never less than one plot unit: a conversion that gives 0 becomes
  // 1, while 3 stays 3. Without the floor the cell size could be 0 in coarse units. nph then
  // copies the result, so the cells start square.
  g->npb = u(g, 1) < 1 ? 1 : u(g, 1);
  g->nph = g->npb;
  // Three-dimensional axis system, view and z-buffer.
  fill(g->x3axis, 2.0);
  g->ivuabs = 0;
  g->xvup3d = 0;
  g->ifoc3d = 0;
  g->xang3d = static_cast<real>(0.2449787);
  g->xclp3d = 1;
  g->uclp3d = -1;
  g->ilab3d = 0;
  g->igrfit = 0;
  g->inohid = 0;
  g->icmesh = -1;
  g->ibfmsh = -1;
  g->iclp3d = 0;
  g->isfsiz = 0;
  g->inoend = 1;
  g->imaplb = 0;
  g->nmsh3d = 0;
  g->idbfop = 0;
  g->ishcul = 1;
  g->ishfce = 2;
  g->ibtrf3 = 0;
  g->nxcell = 2;
  g->nycell = 2;
  g->xwcell = 2;
  g->xhsy3d = static_cast<real>(0.08);
  g->xthk3d = static_cast<real>(0.04);
  g->xscl3d = 1;
  g->iaut3d = 0;
  fill(g->irot3d, 0);
  g->ishsym = 0;
  g->ishzsc = 0;
  g->ishc3d = 0;
  g->iprj3d = 0;
  // Maps, polar mode.
  g->iprojt = 0;
  g->iazclp = 0;
  g->igkwfa = 0;
  g->ioppol = 0;
  g->ipolps = 0;
  g->ipoldr = 0;
  g->imapax = 0;
  g->imaplv = 0;
  g->imapmd = 1;
  g->imapbs = 0;
  g->imapl1 = 0;
  g->imapop = 0;
  g->iltopt = 0;
  g->inoazi = 0;
  g->ixpolb = 0;
  g->iypolb = 0;
  g->xazird = static_cast<real>(1.5707963);
  g->xpol = 0;
  g->ypol = 0;
  g->imapfl = 0;
  g->imapdr = 0;
  // Shading patterns, cyclic slots, curves, splines.
  g->nmrkc = 0;
  g->nthk = 1;
  g->ichn = 0;
  g->nchek = 1;
  g->nhsym = u(g, 36);
  g->ncsym = -1;
  g->incc = 1;
  g->incm = 0;
  g->ncalls = 1;
  // Divided by xfcuni directly and not taken through u, which would return whole plot units.
  // xfcuni must not be 0.
  g->xcirsp = 10 / g->xfcuni;
  g->ilinsh = 1;
  fill(g->igpcrv, 0);
  g->isetng = 0;
  g->nsplin = 3;
  g->nsplpt = 200;
  g->irecsc = 0;
  g->ishmsh = 0;
  g->ishcrv = 0;
  g->ishsur = 0;
  g->xshdfc = 1;
  g->xoff = 0;
  // Vector fields, streamlines, LIC.
  g->ivcclr = -1;
  g->ivcang = 20;
  g->xvclen = static_cast<real>(0.25);
  g->xvcscl = 0;
  g->xvcsiz = 1;
  g->istmtp = 1;
  g->nstmcn = 1000;
  g->istmcl = 0;
  g->nstmcl = 10;
  g->istmar = 0;
  g->nstmar = 1201;
  g->nstmst = 4;
  g->xstmis = static_cast<real>(0.01);
  g->xstmds = static_cast<real>(0.02);
  g->xstmdt = static_cast<real>(0.5);
  g->xstmcl = static_cast<real>(0.005);
  g->xstmar = static_cast<real>(0.25);
  g->nlicmh = 1;
  g->nlicil = 10;
  g->nliclm = 100;
  g->ilicfa = 1;
  g->ilicsc = 0;
  g->xlicis = static_cast<real>(0.5);
  // NaN option (-1 survives), legends.
  if (g->inanop != -1) g->inanop = 0;
  g->ilgopt = 0;
  g->ilgclr = 0;
  g->ilgmix = 0;
  g->ilgtyp = 0;
  g->ilgbgd = -1;
  g->nmxleg = 0;
  g->nlgsel = -1;
  // Bars and pies.
  g->ndezbr = 1;
  g->iclust = 0;
  g->nclust = 1;
  g->ibartp = 0;
  g->iwhrbr = 0;
  g->iwthbr = 0;
  g->icbar = -1;
  g->ibarmd = 0;
  g->ibasbr = 0;
  g->icenbr = 0;
  g->icnbar = 0;
  g->icandl = 1;
  g->nbar = 1;
  g->ibarc1 = -1;
  g->ibarc2 = -1;
  g->ibarc3 = -1;
  g->ibarc4 = -1;
  g->xbarfk = static_cast<real>(0.75);
  g->xbarf3 = -1;
  g->xbara3 = 45;
  // DIGI restores these two together with ndezx, ndezbr and ndezcr, which are set in the sections
  // for axes, bars and contours.
  g->ndzpnt = 1;
  g->ndzdta = 1;
  g->ipspie = 0;
  g->ijspie = 0;
  g->idtpie = 1;
  g->icpie = -1;
  g->icnpie = 2;
  g->ilnpie = 0;
  g->ivcpie = 2301;
  g->ipietp = 0;
  g->iexpie = 0;
  g->xpiea3 = 45;
  g->xpief3 = static_cast<real>(0.2);
  g->xpiero = 0;
  g->xpief1 = 1;
  g->xpief2 = 1;
  g->xpiegp = 20;
  g->npiec1 = 0;
  g->ipiec3 = -1;
  g->ipiecb = 0;
  // The whole arrays are cleared, so no tail of a longer old text remains behind the new
  // terminator.
  std::memset(g->clpie, 0, sizeof g->clpie);
  std::memset(g->crpie, 0, sizeof g->crpie);
  // Surface colours.
  g->iblsur = 0;
  g->isurop = 0;
  g->isfclr = 0;
  g->isfzsc = 0;
  g->ishclr = 0;
  g->isurvs = 0;
  // Contours.
  g->ndezcr = 1;
  g->icontp = 0;
  g->nlincr = 0;
  g->xdiscr = static_cast<real>(u(g, 500));
  g->iccon = -1;
  g->icellm = 0;
  g->ishcon = 0;
  g->inomes = 0;
  g->iclrcr = 0;
  g->icon3d = 0;
  g->xconf1 = static_cast<real>(0.5);
  g->xconf2 = static_cast<real>(1.5);
  g->xangcr = 5;
  g->xcongp = static_cast<real>(0.5);
  // Alphabets and fonts.
  g->nalf = 1;
  g->nbasbt = 1;
  g->ieusft = 0;
  g->imixbt = 0;
  g->nshade = 0;
  g->italop = 1;
  fill(g->nalfbt, 0);
  g->icdfnt = 0;
  g->xitalc = static_cast<real>(3.732);
  g->ipsorg = 0;
  g->ipsmod = 0;
  // User transformation, shielding.
  g->ibtrf = 0;
  // The fields are written directly instead of through shields, as the pen path was already drawn
  // at the top of the function.
  g->nblank = 0;
  g->iblopt = 0;
  g->nblind = 0;
  fill(g->iblaut, 0);
  // Image modes, transparency.
  g->imgopt = 0;
  g->imagmd = 0;
  g->imagor = 0;
  g->ioimgb = 0;
  g->ioimgs = 0;
  g->nalpha = 255;
  g->ialpha = 0;
  g->itprmd = 0;
  g->itprbg = 0;
  g->ipsimg = 0;
  g->ipstyp = 0;
  g->itprop = -1;
  // Lighting and material.
  g->ilitop = 0;
  fill(g->xrflsp, 0.0);
  fill(g->xrflsh, 0.0);
  fill(g->xrfldf, 0.8);
  fill(g->xrflam, 0.2);
  fill(g->xscamb, 0.2);
  // All entries are cleared first and then entry 0 alone is set to 1; the order must stay, or the
  // fill would wipe it out.
  fill(g->ilitmd, 0);
  g->ilitmd[0] = 1;
  fill(g->xlitam, 0.0);
  fill(g->xlitdf, 1.0);
  fill(g->xlitsp, 1.0);
  fill(g->xlitco, 1.0);
  fill(g->xlitli, 0.0);
  fill(g->xlitqu, 0.0);
  fill(g->ilitps, 1);
  // Every entry gets the same position, (4, -5, 4), spread over the three arrays; the entries
  // differ at first only in ilitmd.
  fill(g->xlitps, 4.0);
  fill(g->ylitps, -5.0);
  fill(g->zlitps, 4.0);
  // Emblem.
  g->npl = 1;
  // 30 mm, the same size that QLTS restores.
  g->nwpl = u(g, 300);
  g->iqefll = 1;
  g->ncqelt = 0;
  g->xqeang = 0;

  // The PostScript information text belongs to the header just written.
  free_psinfo(g);

  window_option(g, kWinReset, 0);
  // No line width field is written above, so this call is what brings the width back to 1.
  call::linwid(g, 1);
  // The default stroke alphabet with its slots registered: a font chosen in the previous plot
  // does not stay.
  plkalf(g);
}

}  // namespace plk
