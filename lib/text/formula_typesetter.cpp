// The formula typesetter: characters, groups, scripts, big operators with limits, fractions,
// roots, accents, sized brackets and the other commands of the formula language, in two passes
// that move the pen identically (the first measures and records, the second draws).
#include "text/formula_typesetter.hpp"

#include <cmath>
#include <cstring>

#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "dispatch/dispatch.hpp"
#include "generated/bodies/lines.hpp"
#include "generated/bodies/text.hpp"
#include "pen/pen_path.hpp"
#include "text/characters.hpp"
#include "text/formula_commands.hpp"
#include "text/formula_lexer.hpp"
#include "text/text_codes.hpp"

namespace plk {

namespace {

// Height factor of each formula level, applied to nhgtbs. Levels 0 and 1 are both full size, which
// is why qqheight and qqshgt2 leave the height alone between them; from 40, level 2 gives 24 and
// level 3 gives 20.
constexpr double kLevelFactor[4] = {1.0, 1.0, 0.6, 0.5};

constexpr int kSlotStandard = 1, kSlotGreek = 2, kSlotMath = 3, kSlotItalic = 4;
constexpr int kMathDot = 127, kMathNot = 149;

int clamp_level(int l) { return l < 0 ? 0 : l > 3 ? 3 : l; }

// Cuts towards zero; callers that want rounding add 0.5 first. NaN becomes 0 and values beyond 1e9
// are clamped, since converting a double outside the int range is undefined.
int trunc_int(double v) {
  if (!(v == v)) return 0;
  return v > 1e9 ? 1000000000 : v < -1e9 ? -1000000000 : static_cast<int>(v);
}

// What a group closes: the structure it belongs to.
enum Pending { kPlain, kScriptArg, kNumerator, kDenominator, kRadicand, kAccent };

// The state saved at "{" and put back at "}", with the extents collected in between. top and depth
// are distances up and down from base; hclass is a bit set, 1 for a tall character and 2 for a
// descender.
struct Group {
  double x, y;  // pen at the opening (after any centring)
  double wk, base;
  int level, hgtmd, nhgtbs, slot, fontsw, nhchar, colour;
  Pending pending;
  int index;  // the script, fraction, root or accent the group belongs to
  int hclass;
  double top, depth;
};

// The last thing placed, the base of a following script.
enum LastKind { kNothing, kCharacter, kGroup, kOperator };

// One entry serves a base with one or two scripts, so it stays open between x^a and a following
// _b. width[0] belongs to the index and width[1] to the exponent, the same order as a pair in
// xlimrc.
struct Script {
  int first;  // kTokExponent or kTokIndex
  int state;  // scripts placed: 1 or 2
  int depth;  // group depth where it began
  double bx, by;  // the pen at the base
  double width[2];
  bool limits;  // the base is a big operator with limits above and below
  bool beside;  // the base is a big operator with limits beside it
  int op;       // the operator's limit record, when limits
  double opx, opy, opw;  // the operator's start and width
  int opcode;
  // Saved for the end of each argument.
  double wk;
  int level, hgtmd, nhchar;
  double sx, sy;  // where the current argument started
  int kind;       // the current argument's kind
};

// extra is how far the bar is raised beyond what its own contents need, to leave room for the bars
// of inner roots. level, wk and nhchar bring the text back after an index.
struct Root {
  double x, y;
  int level;
  double extra;
  bool index;  // its index is being read
  double wk;
  int nhchar;
};

// record selects six reals in xfrcrc: the two widths (0, 1), the numerator's depth (2), the
// denominator's height beyond one line (3) and the full heights of both parts (4, 5). axis is the
// offset of the fraction bar from the formula's base line.
struct Fraction {
  double x, y;
  int record;
  int part;  // 0 numerator, 1 denominator
  double axis, h;
};

struct Bracket {
  double x, y;
  int kind;
  double wk, minbr, maxbr;
  int nhchar;
};

struct Accent {
  int kind;
};

// One pass over the text. The measuring pass fills xfrcrc and xlimrc, the drawing pass reads them
// to centre and lift parts. Records are numbered in reading order by fraction_count_ and
// limit_count_, so both passes must accept the same tokens in the same order or sizes reach the
// wrong structure.
class Pass {
 public:
  Pass(G_PLAKOR* g, bool measure) : g_(g), measure_(measure) {}
  int run();

 private:
  // Errors end the pass.
  bool fail(int code, const char* text) {
    qqserr(g_, text);
    gate_level(g_, 1, 3, "messag");
    warnin(g_, code);
    error_ = true;
    return false;
  }

  double h() const { return g_->nhchar; }
  void pen(double* x, double* y) const {
    *x = g_->xalf;
    *y = g_->yalf;
  }
  void set_pen(double x, double y) {
    g_->xalf = static_cast<real>(x);
    g_->yalf = static_cast<real>(y);
  }
  // The distance along the base line from (x, y) to the pen.
  double along(double x, double y) const { return (g_->xalf - x) * g_->cosa - (g_->yalf - y) * g_->sina; }
  // The point d along the base line from (x, y).
  void pen_from(double x, double y, double d) {
    set_pen(x + d * g_->cosa, y - d * g_->sina);
  }

  void grow_groups(double hi, double lo);
  void grow_extents(double hi, double lo);
  real place(int code, int slot);
  void line_at(double x0, double y0, double d0, double d1, double off0, double off1);
  void set_width_factor(real w) {
    g_->xcwth = w;
    g_->xtpwth = w;
  }

  bool token(int t);
  bool character(int c);
  bool command();
  bool open_group();
  bool close_group();
  bool script(int t);
  bool end_script_argument();
  void finish_scripts(Script& s);
  bool big_operator(int code);
  bool fraction();
  bool root();
  bool root_bracket(int c);
  bool accent(int code);
  bool sized_bracket(double factor);
  bool left();
  bool right();
  void after_token();

  G_PLAKOR* g_;
  bool measure_;
  bool error_ = false;
  bool device_brackets_ = false;
  bool limits_ = true;
  real width_factor_ = 1;
  int start_height_ = 0;
  int slot_ = 1;       // alphabet slot of the group
  int fontsw_ = 0;     // a font switch is active in the group
  bool italic_ = false;  // the last character was an italic letter

  Group groups_[kTexGroups];
  int ngroups_ = 0;
  Script scripts_[kTexScripts];
  int nscripts_ = 0;
  Root roots_[kTexRoots];
  int nroots_ = 0;
  Fraction fracs_[kTexNested];
  // nfracs_ falls again as fractions close and indexes fracs_; fraction_count_ only grows and
  // picks the record, so two fractions side by side share an entry of fracs_ but not a record.
  int nfracs_ = 0;   // open
  int fraction_count_ = 0;
  Bracket brackets_[kTexBrackets];
  int nbrackets_ = 0;  // open
  int bracket_count_ = 0;
  Accent accents_[kTexGroups];
  int naccents_ = 0;
  int limit_count_ = 0;

  // What the next "{" opens.
  Pending next_ = kPlain;
  int next_index_ = 0;
  // A script whose argument is the next single token.
  int script_arg_ = -1;
  // A script entry whose first argument ended with another script right after it.
  int second_ = -1;

  LastKind last_ = kNothing;
  double op_x_ = 0, op_y_ = 0, op_w_ = 0;
  int op_code_ = 0, op_record_ = -1;
  bool op_limits_ = false;
};

// Every open group is widened, as inner material also belongs to the groups around it. hi and lo
// are offsets across the base line, in the units of xtexwk, not page coordinates.
void Pass::grow_groups(double hi, double lo) {
  for (int i = 0; i < ngroups_; ++i) {
    Group& gr = groups_[i];
    if (hi - gr.base > gr.top) gr.top = hi - gr.base;
    if (gr.base - lo > gr.depth) gr.depth = gr.base - lo;
  }
}

void Pass::grow_extents(double hi, double lo) {
  if (hi > g_->xmaxal) g_->xmaxal = static_cast<real>(hi);
  if (hi > g_->xmaxbr) g_->xmaxbr = static_cast<real>(hi);
  if (lo < g_->xminal) g_->xminal = static_cast<real>(lo);
  if (lo < g_->xminbr) g_->xminbr = static_cast<real>(lo);
  grow_groups(hi, lo);
}

// A character from the slot, at the current offset.
real Pass::place(int code, int slot) {
  const int keep = g_->nalf;
  g_->nalf = slot;
  const real w = qqplcha(g_, code);
  g_->nalf = keep;
  grow_groups(g_->xtexwk + h(), g_->xtexwk);
  // The range test matters: strchr would match code 0 against the string's end mark, and codes
  // from 128 up are no ASCII letters. Such characters count as tall. So "a" sets no bit, "g" sets
  // 2, and "b" or a digit sets 1.
  const bool ascii = code > 0 && code < 128;
  const bool desc = ascii && std::strchr("gjpqy", code) != nullptr;
  const bool low = ascii && std::strchr("acenopqrsuvwxy", code) != nullptr;
  for (int i = 0; i < ngroups_; ++i) {
    if (!low && !desc) groups_[i].hclass |= 1;
    if (desc) groups_[i].hclass |= 2;
  }
  return w;
}

// A line in the drawing pass from d0 to d1 along the base line from (x0, y0), at the offsets
// off0 and off1 across it.
void Pass::line_at(double x0, double y0, double d0, double d1, double off0, double off1) {
  if (measure_ || g_->inoplt != 0) return;  // measuring texts runs the drawing pass too
  const double c = g_->cosa, s = g_->sina;
  qqmove(g_, static_cast<real>(x0 + d0 * c - off0 * s), static_cast<real>(y0 - d0 * s - off0 * c));
  qqdraw(g_, static_cast<real>(x0 + d1 * c - off1 * s), static_cast<real>(y0 - d1 * s - off1 * c));
}

bool Pass::character(int c) {
  italic_ = false;
  if (g_->ilexma == 1) {
    const bool op = c == '*' || c == '+' || c == '-' || c == '/' || c == '=';
    const double sp = g_->xspcop * static_cast<double>(g_->xspace);
    if (op) qqspace(g_, static_cast<real>(sp));
    int slot = slot_;
    // In math mode letters turn italic when italop is 1, but a font command in the group takes
    // precedence and sends digits and signs to its slot as well.
    if (fontsw_ == 0) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      slot = g_->italop == 1 && letter ? kSlotItalic : kSlotStandard;
      italic_ = slot == kSlotItalic;
    }
    place(c, slot);
    if (op) qqspace(g_, static_cast<real>(sp));
  } else {
    place(c, slot_);
  }
  last_ = kCharacter;
  return true;
}

// The outer state is saved before anything changes, and next_ is used up here so that a plain
// group inside does not inherit the role. Fraction parts then set their own size, offset and
// centring; scripts had theirs set before the brace.
bool Pass::open_group() {
  if (ngroups_ >= kTexGroups) return fail(146, "Too many nested parenthesis");
  Group& gr = groups_[ngroups_];
  gr.wk = g_->xtexwk;
  gr.level = g_->ihgtal;
  gr.hgtmd = g_->ihgtmd;
  gr.nhgtbs = g_->nhgtbs;
  gr.slot = slot_;
  gr.fontsw = fontsw_;
  gr.nhchar = g_->nhchar;
  gr.colour = g_->ncolr;
  gr.pending = next_;
  gr.index = next_index_;
  gr.hclass = 0;
  gr.base = g_->xtexwk;  // until the part's own offset is known below
  gr.top = gr.depth = 0;
  next_ = kPlain;
  ++ngroups_;
  // The part's own level, offset and centring.
  if (gr.pending == kNumerator || gr.pending == kDenominator) {
    Fraction& f = fracs_[gr.index];
    const real* rec = g_->qqparse.xfrcrc + 6 * f.record;
    const bool num = gr.pending == kNumerator;
    qqheight(g_, num ? 3 : 4);
    const double hh = h();
    if (num) {
      f.h = hh;
      if (gr.index == 0) {
        // From base height 40 at level 1, a part is 24 high: the bar lies at 0.42 x 24 = 10.08,
        // the numerator at 17.28 plus its depth, the denominator at 10.08 - 7.2 - 24 = -21.12 less
        // its excess height.
        f.axis = 0.42 * hh + g_->xtexwk;
      } else {
        // A fraction nested in a numerator is lifted by the height of its own denominator, one in
        // a denominator is lowered by the height of its own numerator, to clear the outer bar.
        // While measuring, both heights are still 0.
        const Fraction& o = fracs_[gr.index - 1];
        if (o.part == 0)
          f.axis = o.axis + 0.3 * o.h + 0.3 * hh + rec[5];
        else
          f.axis = o.axis - 0.3 * o.h - rec[4] - 0.3 * hh;
      }
      g_->xtexwk = static_cast<real>(f.axis + 0.3 * hh + (measure_ ? 0 : rec[2]));
    } else {
      g_->xtexwk = static_cast<real>(f.axis - 0.3 * hh - hh - (measure_ ? 0 : rec[3]));
    }
    // The narrower part is moved in by half the difference: widths 60 and 100 shift the numerator
    // by 20. Widths are known only after the first pass, so measuring starts both parts at the
    // left.
    if (!measure_) {
      const double wider = rec[0] > rec[1] ? rec[0] : rec[1];
      qqspace(g_, static_cast<real>((wider - rec[num ? 0 : 1]) / 2));
    }
    grow_extents(g_->xtexwk, g_->xtexwk);
  }
  // The group's extents start at its own base: the offset above only widened the outer groups.
  gr.base = g_->xtexwk;
  gr.top = gr.depth = 0;
  pen(&gr.x, &gr.y);
  last_ = kNothing;
  return true;
}

// Works in three steps: the accent or fraction record is finished while the group's height and pen
// still hold, then the outer state returns, then the owning structure continues from that state.
// The last step needs the outer level, since a denominator or second script chooses its size from
// it.
bool Pass::close_group() {
  if (ngroups_ == 0) return fail(147, "Unbalanced parenthesis");
  Group gr = groups_[--ngroups_];
  const double width = along(gr.x, gr.y);
  // The structure the group belongs to, before the group's state returns.
  double x, y;
  pen(&x, &y);
  switch (gr.pending) {
    case kNumerator:
    case kDenominator: {
      Fraction& f = fracs_[gr.index];
      real* rec = g_->qqparse.xfrcrc + 6 * f.record;
      if (gr.pending == kNumerator) {
        if (measure_) {
          rec[0] = static_cast<real>(width);
          rec[2] = static_cast<real>(gr.depth);
          rec[4] = static_cast<real>(gr.top + gr.depth);
        }
        break;
      }
      if (measure_) {
        rec[1] = static_cast<real>(width);
        rec[3] = static_cast<real>(gr.top - h());
        rec[5] = static_cast<real>(gr.top + gr.depth);
      }
      break;
    }
    case kAccent: {
      const int kind = accents_[gr.index].kind;
      int n = 0;
      // Counts this accent and the enclosing ones of its kind, giving nested lines different
      // distances: the inner of two overlines gets n = 2, the outer n = 1.
      for (int i = 0; i <= gr.index; ++i) n += accents_[i].kind == kind;
      naccents_ = gr.index;
      const double hh = h(), s = g_->xspc;
      const double end = width - s;
      const bool ascender = (gr.hclass & 1) != 0;
      if (kind == kTexOverline || kind == kTexVec) {
        // At height 40 on the base line, one overline lies at 40 + 12 = 52 over "b", and 12 lower,
        // at 40, over "a", which has no ascender. The extents take 52 in both cases.
        double off = gr.top + gr.wk + 0.3 * hh * n;
        grow_extents(off, gr.wk);
        if (!ascender) off -= 0.3 * hh;
        line_at(gr.x, gr.y, 0, end, off, off);
        if (kind == kTexVec) {
          line_at(gr.x, gr.y, end, end - s, off, off + s);
          line_at(gr.x, gr.y, end, end - s, off, off - s);
        }
      } else if (kind == kTexUnderline) {
        double off = gr.wk - 0.3 * hh * n;
        grow_extents(gr.wk, off);
        if (gr.hclass & 2) off += 0.3 * hh;
        line_at(gr.x, gr.y, 0, end, off, off);
      } else {
        double off = gr.top + gr.wk - 0.1 * hh * n;
        grow_extents(off, gr.wk);
        if (!ascender) off -= 0.3 * hh;
        const double back = kind == kTexDot ? 0.5 * hh : 0.4 * hh;
        // The sign starts 0.4 or 0.5 of the height before the middle of the group; after an italic
        // letter it moves right in proportion to its offset, following the slant.
        double d = end / 2 - back;
        if (italic_) d += 0.3 * off;
        pen_from(gr.x, gr.y, d);
        const real keep = g_->xtexwk;
        g_->xtexwk = static_cast<real>(off);
        if (kind == kTexDot)
          place(kMathDot, kSlotMath);
        else
          place(kind == kTexHat ? '^' : '~', kSlotStandard);
        g_->xtexwk = keep;
        // Placing the sign moved the pen, so it goes back to the end of the group and the accent
        // adds no width.
        set_pen(x, y);
      }
      break;
    }
    default:
      break;
  }
  // The group's state returns.
  if (g_->ncolr != gr.colour) qqsclr(g_, gr.colour);
  g_->nhgtbs = gr.nhgtbs;
  qqshgt1(g_, gr.nhchar);
  g_->ihgtal = gr.level;
  g_->xtexwk = static_cast<real>(gr.wk);
  g_->ihgtmd = gr.hgtmd;
  slot_ = gr.slot;
  fontsw_ = gr.fontsw;
  grow_groups(gr.base + gr.top, gr.base - gr.depth);
  last_ = kGroup;
  switch (gr.pending) {
    case kScriptArg: return end_script_argument();
    case kNumerator: {
      Fraction& f = fracs_[gr.index];
      // The denominator starts at the same point as the numerator, so the pen goes back; next_ is
      // set only now because a group inside the numerator would have used it up.
      set_pen(f.x, f.y);
      f.part = 1;
      if (qqlookup(g_) != '{') {
        if (measure_) return fail(148, "Missing denominator for fractions");
        return true;
      }
      next_ = kDenominator;
      next_index_ = gr.index;
      return true;
    }
    case kDenominator: {
      Fraction& f = fracs_[gr.index];
      const real* rec = g_->qqparse.xfrcrc + 6 * f.record;
      const double wider = rec[0] > rec[1] ? rec[0] : rec[1];
      // Both passes get the same width here: measuring from the numerator's record and the width
      // just found, drawing from the two records. With widths 60 and 100 the pen ends 100 + 2 xspc
      // after the fraction's start.
      const double wmax = measure_ ? (rec[0] > width ? rec[0] : width) : wider;
      line_at(f.x, f.y, 0, wmax, f.axis, f.axis);
      grow_extents(f.axis, f.axis);
      pen_from(f.x, f.y, 2 * g_->xspc + wmax);
      nfracs_ = gr.index;
      last_ = kGroup;
      return true;
    }
    case kRadicand: {
      Root& r = roots_[gr.index];
      const double hh = h();
      const double top = g_->xtexwk + 0.4 * hh + gr.top + r.extra;
      grow_extents(top, g_->xtexwk - gr.depth);
      if (!measure_ && g_->inoplt == 0) {
        const double c = g_->cosa, s = g_->sina, wk = g_->xtexwk;
        qqplsqrt(g_, static_cast<real>(r.x - wk * s), static_cast<real>(r.y - wk * c), static_cast<real>(width),
                 static_cast<real>(gr.top), static_cast<real>(gr.depth), static_cast<real>(r.extra));
      }
      nroots_ = gr.index;
      qqspace(g_, g_->xspc);
      return true;
    }
    default: return true;
  }
}

// Begins an exponent or index. A first one opens an entry at the current pen; one that directly
// follows the other's argument returns to that entry's base, so x^a_b sets both above each other.
// Two of the same kind, x^a^b, end in error 144.
bool Pass::script(int t) {
  int si;
  if (second_ >= 0) {
    si = second_;
    second_ = -1;
    Script& s = scripts_[si];
    if (s.first == t || s.state >= 2) return fail(144, "Syntax error for Indices/Exponents");
    s.state = 2;
    set_pen(s.bx, s.by);
  } else {
    if (nscripts_ >= kTexScripts) return fail(143, "Too many nested exponents/indices");
    si = nscripts_++;
    Script& s = scripts_[si];
    s.first = t;
    s.state = 1;
    s.depth = ngroups_;
    pen(&s.bx, &s.by);
    s.width[0] = s.width[1] = 0;
    s.limits = last_ == kOperator && op_limits_;
    s.beside = last_ == kOperator && !op_limits_;
    s.op = op_record_;
    s.opx = op_x_;
    s.opy = op_y_;
    s.opw = op_w_;
    s.opcode = op_code_;
    s.wk = g_->xtexwk;
    s.level = g_->ihgtal;
    s.hgtmd = g_->ihgtmd;
    s.nhchar = g_->nhchar;
  }
  Script& s = scripts_[si];
  s.kind = t;
  const bool up = t == kTokExponent;
  // The height must change before the shift, because qqshift takes its distance from the level
  // that qqheight sets.
  qqheight(g_, up ? 1 : 2);
  if (s.limits) {
    qqshift(g_, up ? 5 : 6);
    const real* rec = g_->qqparse.xlimrc + 2 * s.op;
    // Centres a limit on its operator with the measured width: 50 wide with a 30 wide limit gives
    // 10. Integral signs also move the upper limit right and the lower one left by half the
    // limit's height.
    double d = measure_ ? 0 : (s.opw - rec[up ? 1 : 0]) / 2;
    if (s.opcode == kTexInt || s.opcode == kTexOint) d += (up ? 0.5 : -0.5) * h();
    pen_from(s.opx, s.opy, d);
  } else {
    qqshift(g_, up ? 1 : 2);
  }
  pen(&s.sx, &s.sy);
  grow_extents(g_->xtexwk + h(), g_->xtexwk);
  // The argument: a group or the next token.
  if (qqlookup(g_) == '{') {
    next_ = kScriptArg;
    next_index_ = si;
  } else {
    // run ends the argument after the next token, so x^10 raises only the 1.
    script_arg_ = si;
  }
  last_ = kNothing;
  return true;
}

// The end of a script's argument: the level and offset return; a script of the other kind may
// follow at the same pen.
bool Pass::end_script_argument() {
  const int si = nscripts_ - 1;
  if (si < 0) return true;
  Script& s = scripts_[si];
  const double w = along(s.sx, s.sy);
  s.width[s.kind == kTokExponent ? 1 : 0] = w;
  qqshgt1(g_, s.nhchar);
  g_->ihgtal = s.level;
  g_->xtexwk = static_cast<real>(s.wk);
  g_->ihgtmd = s.hgtmd;
  const int next = qqlookup(g_);
  if (g_->ilexma == 1 && s.state == 1 && (next == '^' || next == '_')) {
    second_ = si;
    return true;
  }
  if (g_->ilexma == 1 && s.state == 2 && (next == '^' || next == '_'))
    return fail(144, "Syntax error for Indices/Exponents");
  finish_scripts(s);
  --nscripts_;
  last_ = kGroup;
  return true;
}

// With limits, the pen continues after the operator alone, whatever the limits' widths, and the
// measuring pass stores those widths for centring. Without, it continues after the wider script:
// widths 12 and 30 advance by 30 plus the gap.
void Pass::finish_scripts(Script& s) {
  if (s.limits) {
    if (measure_ && s.op >= 0) {
      g_->qqparse.xlimrc[2 * s.op] = static_cast<real>(s.width[0]);
      g_->qqparse.xlimrc[2 * s.op + 1] = static_cast<real>(s.width[1]);
    }
    pen_from(s.opx, s.opy, s.opw);
    return;
  }
  const double wider = s.width[0] > s.width[1] ? s.width[0] : s.width[1];
  // The second script started at the base pen; the pen continues after the wider.
  pen_from(s.bx, s.by, wider);
  qqspace(g_, static_cast<real>(s.beside ? 2 * g_->xspc : g_->xspc));
}

bool Pass::big_operator(int code) {
  qqspace(g_, g_->xspc);
  double x, y;
  pen(&x, &y);
  if (code == kTexLim) {
    for (const char* p = "lim"; *p; ++p) place(*p, kSlotStandard);
  } else {
    place(code - 200, kSlotMath);
  }
  // An explicit placement right after the operator stays for the rest of the formula.
  const int at = g_->ilexan, ma = g_->ilexma, vt = g_->ilexvt;
  char name[sizeof g_->clexvn];
  std::memcpy(name, g_->clexvn, sizeof name);
  if (qqlexan(g_) == kTokCommand && qqchktex(g_->clexvn, kTexLimits, nullptr) >= 0) {
    limits_ = qqchktex(g_->clexvn, kTexLimits, nullptr) == kTexLimitsOn;
  } else {
    // The token was no placement, so everything qqlexan may have changed is put back: position,
    // math mode, class and name. Leaving one out would make the next read start in a wrong state.
    g_->ilexan = at;
    g_->ilexma = ma;
    g_->ilexvt = vt;
    std::memcpy(g_->clexvn, name, sizeof name);
  }
  op_x_ = x;
  op_y_ = y;
  op_w_ = along(x, y);
  op_code_ = code;
  // The limit records hold 20 operators: later ones take their limits beside them.
  op_limits_ = limits_ && limit_count_ < kTexLimitRecords;
  op_record_ = op_limits_ ? limit_count_++ : -1;
  if (op_limits_ && measure_) g_->qqparse.xlimrc[2 * op_record_] = g_->qqparse.xlimrc[2 * op_record_ + 1] = 0;
  last_ = kOperator;
  return true;
}

bool Pass::fraction() {
  if (qqlookup(g_) != '{') return fail(137, "Syntax error for fractions");
  if (fraction_count_ >= kTexFractions || nfracs_ >= kTexNested) return fail(138, "Too many fractions");
  qqspace(g_, g_->xspc);
  Fraction& f = fracs_[nfracs_];
  pen(&f.x, &f.y);
  f.record = fraction_count_++;
  f.part = 0;
  f.axis = 0;
  f.h = h();
  next_ = kNumerator;
  next_index_ = nfracs_++;
  return true;
}

bool Pass::root() {
  if (nroots_ >= kTexRoots) return fail(136, "Too many nested roots");
  qqspace(g_, g_->xspc);
  // Roots already open contain the new one, so their bars go up by 0.4 of the height to stay above
  // it: in a root within a root, the outer bar is raised once.
  for (int i = 0; i < nroots_; ++i) roots_[i].extra += 0.4 * h();
  Root& r = roots_[nroots_];
  pen(&r.x, &r.y);
  r.level = g_->ihgtal;
  r.extra = 0;
  r.index = false;
  r.wk = g_->xtexwk;
  r.nhchar = g_->nhchar;
  next_ = kRadicand;
  next_index_ = nroots_++;
  if (qqlookup(g_) == '[') {
    // Makes the lexer class square brackets as structure, so that the index reaches root_bracket,
    // which switches this off again at "]".
    g_->ilexsq = 1;
  } else {
    // Room for the sign; qqplsqrt counts on the same 1.2 heights when it draws the bar.
    qqspace(g_, static_cast<real>(1.2 * h()));
  }
  return true;
}

bool Pass::root_bracket(int c) {
  Root* r = nroots_ > 0 ? &roots_[nroots_ - 1] : nullptr;
  if (c == '[') {
    if (!r) return fail(145, "Syntax error - missing root");
    r->index = true;
    qqheight(g_, 1);
    qqshift(g_, 7);
    return true;
  }
  if (!r || !r->index) return fail(145, "Syntax error - missing root");
  r->index = false;
  qqshgt1(g_, r->nhchar);
  g_->ihgtal = r->level;
  g_->xtexwk = static_cast<real>(r->wk);
  set_pen(r->x, r->y);
  g_->ilexsq = 0;
  qqspace(g_, static_cast<real>(1.2 * h()));
  return true;
}

bool Pass::accent(int code) {
  if (qqlookup(g_) != '{') {
    switch (code) {
      case kTexOverline: return fail(139, "Syntax error for overstrike");
      case kTexHat: return fail(139, "Syntax error for hat");
      case kTexTilde: return fail(139, "Syntax error for tilde");
      case kTexDot: return fail(139, "Syntax error for dot");
      case kTexVec: return fail(140, "Syntax error for vec");
      default: return fail(141, "Syntax error for understrike");
    }
  }
  if (naccents_ >= kTexGroups) return fail(146, "Too many nested parenthesis");
  accents_[naccents_].kind = code;
  next_ = kAccent;
  next_index_ = naccents_++;
  return true;
}

bool is_opening(int c) { return c == '(' || c == '[' || c == '{'; }
bool is_closing(int c) { return c == ')' || c == ']' || c == '}'; }

bool Pass::sized_bracket(double factor) {
  // The token's class is not checked, so a plain "{" and an escaped one both serve as a bracket
  // here and open no group.
  const int c = qqlexan(g_);
  if (!is_opening(c) && !is_closing(c)) return fail(176, "Not allowed bracket symbol");
  const bool open = is_opening(c);
  const int hh = g_->nhchar;
  const double before = open ? g_->xsp2br : g_->xsp1br;
  if (before != 0) qqspace(g_, static_cast<real>(before * 0.2 * hh));
  const real wk = g_->xtexwk;
  // Lowering by half the growth keeps the bracket centred on the text: factor 2 at height 40 gives
  // an offset of -20, so it spans -20 to 60 around the middle at 20.
  if (g_->ipsfnt != 3) g_->xtexwk = static_cast<real>(g_->xtexwk - (factor - 1) * hh / 2);
  if (g_->ipsfnt == 1 || g_->ipsfnt == 2) g_->xtexwk = static_cast<real>(g_->xtexwk + 0.09 * hh);
  if (g_->xwthbr != 1) set_width_factor(g_->xwthbr);
  qqshgt1(g_, trunc_int(hh * factor));
  place(c, g_->ioptbr == 1 ? kSlotMath : kSlotStandard);
  set_width_factor(width_factor_);
  qqshgt1(g_, hh);
  g_->xtexwk = wk;
  const double after = open ? g_->xsp1br : g_->xsp2br;
  qqspace(g_, static_cast<real>(after * 0.2 * hh));
  last_ = kCharacter;
  return true;
}

bool Pass::left() {
  const int c = qqlexan(g_);
  if (!is_opening(c) && c != '.') return fail(176, "Not allowed bracket symbol");
  if (bracket_count_ >= kTexBrackets || nbrackets_ >= kTexBrackets) return fail(177, "Too many brackets");
  ++bracket_count_;
  if (g_->xsp2br != 0) qqspace(g_, static_cast<real>(g_->xsp2br * 0.2 * h()));
  Bracket& b = brackets_[nbrackets_++];
  pen(&b.x, &b.y);
  b.kind = c;
  b.wk = g_->xtexwk;
  b.minbr = g_->xminbr;
  b.maxbr = g_->xmaxbr;
  b.nhchar = g_->nhchar;
  // The bracket extents start afresh so that right measures only what stands between the pair;
  // right merges the saved outer values back in.
  g_->xminbr = g_->xtexwk;
  g_->xmaxbr = 0;
  if (c != '.') {
    // Drawn when its size is known, at "right".
    const int keep = g_->inoplt;
    g_->inoplt = 1;
    place(c, g_->ioptbr == 1 ? kSlotMath : kSlotStandard);
    g_->inoplt = keep;
  }
  if (device_brackets_ && !device_can(g_, Ability::kFittedBrackets)) {
    qqspace(g_, static_cast<real>(0.2 * h()));
    if (c == '{') qqspace(g_, static_cast<real>(0.3 * h()));
  }
  last_ = kCharacter;
  return true;
}

// Sizes the pair from its contents, goes back to draw the left bracket at its saved pen, then
// places the right one. A "." on either side draws nothing but still pairs up.
bool Pass::right() {
  const int c = qqlexan(g_);
  if (!is_closing(c) && c != '.') return fail(176, "Not allowed bracket symbol");
  if (nbrackets_ == 0) return fail(176, "Missing left bracket symbol");
  const Bracket b = brackets_[--nbrackets_];
  const double t = g_->xmaxbr - b.wk, bot = g_->xminbr - b.wk;
  const double gf = device_brackets_ ? 1.0 : 0.9;
  const double sc = g_->xsclbr;
  // With contents from 0 to 64, scale 1 and factor 0.9, the height is 57.6 + 0.5 cut to 58.
  // Contents that start on the base line keep their centre when scaled; otherwise the lower edge
  // is scaled too.
  const int bh = trunc_int(sc * gf * trunc_int(t - bot + 0.5) + 0.5);
  double off = std::fabs(bot) < g_->eps ? b.wk - t * gf * (sc - 1) / 2 : b.wk + bot * sc * gf;
  const int text_h = g_->nhchar;
  const int height = bh < 1 ? 1 : bh;
  if (g_->xwthbr != 1) set_width_factor(g_->xwthbr);
  if (device_brackets_) {
    off += 0.09 * height;
    if (height > 2 * text_h && !device_can(g_, Ability::kFittedBrackets) && b.kind != '.') qqspace(g_, static_cast<real>(-0.3 * text_h));
  }
  const real wk = g_->xtexwk;
  const int slot = g_->ioptbr == 1 ? kSlotMath : kSlotStandard;
  if (!measure_ && b.kind != '.') {
    double x, y;
    pen(&x, &y);
    set_pen(b.x, b.y);
    qqshgt1(g_, height);
    g_->xtexwk = static_cast<real>(off);
    place(b.kind, slot);
    g_->xtexwk = wk;
    qqshgt1(g_, text_h);
    set_pen(x, y);
  }
  // The outer bracket's contents include this one.
  g_->xminbr = static_cast<real>(std::fmin(b.minbr, std::fmin(g_->xminbr, off)));
  g_->xmaxbr = static_cast<real>(std::fmax(b.maxbr, std::fmax(g_->xmaxbr, off + height)));
  if (c != '.') {
    if (c == '}' && (!device_brackets_ || device_can(g_, Ability::kFittedBrackets))) qqspace(g_, static_cast<real>(0.2 * text_h));
    qqspace(g_, static_cast<real>(g_->xsp1br * 0.2 * text_h));
    if (height > text_h) qqspace(g_, static_cast<real>(-(g_->xtpspc + 0.1) * (height - text_h)));
    qqshgt1(g_, height);
    g_->xtexwk = static_cast<real>(off);
    place(c, slot);
    g_->xtexwk = wk;
    qqshgt1(g_, text_h);
    set_width_factor(width_factor_);
    qqspace(g_, static_cast<real>(g_->xsp2br * 0.2 * text_h));
  } else {
    set_width_factor(width_factor_);
  }
  grow_extents(off + height, off);
  last_ = kCharacter;
  return true;
}

// Tries the tables until one knows the name; an unknown one ends the pass with error 142. Tables 2
// and 8 answer through value and are tested for 0, the code tables for 0 or more.
bool Pass::command() {
  const char* name = g_->clexvn;
  real value = 0;
  int r = qqchktex(name, kTexGreek, nullptr);
  if (r >= 0) {
    place(r, kSlotGreek);
    last_ = kCharacter;
    return true;
  }
  if (qqchktex(name, kTexSpaces, &value) == 0) {
    qqspace(g_, static_cast<real>(value * h()));
    return true;
  }
  struct Size {
    const char* name;
    double factor;
  };
  static constexpr Size kBracketSizes[] = {{"big", 1.25}, {"Big", 1.5}, {"bigg", 1.75}, {"Bigg", 2.0}, {"low", 0.8}};
  if (std::strcmp(name, "left") == 0) return left();
  if (std::strcmp(name, "right") == 0) return right();
  for (const Size& s : kBracketSizes)
    if (std::strcmp(name, s.name) == 0) return sized_bracket(s.factor * g_->xsclbr);
  if ((r = qqchktex(name, kTexSymbols, nullptr)) >= 0) {
    double x, y;
    pen(&x, &y);
    place(r, kSlotMath);
    if (r == kMathDot) qqspace(g_, static_cast<real>(0.25 * h()));
    if (r == kMathNot) set_pen(x, y);  // the next character is drawn over the stroke
    last_ = kCharacter;
    return true;
  }
  if ((r = qqchktex(name, kTexFonts, nullptr)) >= 0) {
    slot_ = r;
    fontsw_ = 1;
    return true;
  }
  if ((r = qqchktex(name, kTexStyles, nullptr)) >= 0) {
    qqshgt2(g_, r);
    return true;
  }
  if (qqchktex(name, kTexSizes, &value) == 0) {
    g_->nhgtbs = trunc_int(start_height_ * static_cast<double>(value) + 0.5);
    qqshgt1(g_, g_->nhgtbs);
    return true;
  }
  if (qqchktex(name, kTexColours, nullptr) == 0) {
    call::color(g_, name);
    return true;
  }
  if (qqchktex(name, kTexFunctions, nullptr) == 0) {
    qqspace(g_, g_->xspc);
    for (const char* p = name; *p; ++p) place(static_cast<unsigned char>(*p), kSlotStandard);
    qqspace(g_, g_->xspc);
    last_ = kCharacter;
    return true;
  }
  if (qqchktex(name, kTexCopyright, nullptr) == 0) {
    place(g_->icdfnt != 0 ? 169 : 264, kSlotStandard);
    last_ = kCharacter;
    return true;
  }
  if (qqchktex(name, kTexDiameter, nullptr) == 0) {
    const int cd = g_->icdfnt;
    place(cd == 0 ? 135 : (cd == 1 || cd == 6) ? 216 : ' ', kSlotStandard);
    last_ = kCharacter;
    return true;
  }
  if ((r = qqchktex(name, kTexStructures, nullptr)) >= 0) {
    switch (r) {
      case kTexSum:
      case kTexProd:
      case kTexInt:
      case kTexOint:
      case kTexLim: return big_operator(r);
      case kTexFrac: return fraction();
      case kTexSqrt: return root();
      default: return accent(r);
    }
  }
  return fail(142, "Unknown TeX command");
}

bool Pass::token(int t) {
  // The class separates a structural brace from an escaped one with the same code, which is set as
  // a character.
  if (g_->ilexvt == kTokClassStructure) {
    if (t == '{') return open_group();
    if (t == '}') return close_group();
    if (t == '[' || t == ']') return root_bracket(t);
    if (t == kTokExponent || t == kTokIndex) return script(t);
  }
  if (t == kTokCommand) return command();
  return character(t);
}

int Pass::run() {
  G_PLAKOR* g = g_;
  start_height_ = g->nhchar;
  g->nhgtbs = g->nhchar;
  limits_ = g->ilimop == 1;
  device_brackets_ = (g->ipsfnt == 1 || g->ipsfnt == 2) && g->ioptbr == 0;
  width_factor_ = g->xtpwth;
  g->xspace = static_cast<real>(0.2 * g->nhchar);
  g->xminal = g->xmaxal = g->xminbr = g->xmaxbr = 0;
  g->xtexwk = 0;
  g->ihgtal = 1;
  g->ihgtmd = 0;
  g->ilexma = 0;
  g->ilexsq = 0;
  slot_ = g->nalf;
  if (measure_) {
    for (real& v : g->qqparse.xfrcrc) v = 0;
    for (real& v : g->qqparse.xlimrc) v = 0;
  }
  for (int guard = 0; guard < 8 * kTextCodes && !error_; ++guard) {
    const int t = qqlexan(g);
    if (t == kTokEnd) break;
    const int arg = script_arg_;
    // Cleared before the token is handled, since that token may itself be a script and set
    // script_arg_ anew.
    script_arg_ = -1;
    const int depth = ngroups_;
    const bool ok = token(t);
    if (!ok) break;
    // A script's argument of one token ends with it (a group ends at its "}").
    if (arg >= 0 && !(t == '{' && g->ilexvt == kTokClassStructure && ngroups_ > depth)) {
      if (!end_script_argument()) break;
    }
  }
  // Unclosed structures at the end are no errors: the state returns to the formula's start.
  if (!error_) {
    while (nscripts_ > 0 && !error_) {
      Script& s = scripts_[nscripts_ - 1];
      qqshgt1(g, s.nhchar);
      g->ihgtal = s.level;
      g->xtexwk = static_cast<real>(s.wk);
      g->ihgtmd = s.hgtmd;
      --nscripts_;
    }
  }
  set_width_factor(width_factor_);
  g->xtexwk = 0;
  g->nhgtbs = start_height_;
  g->ilexsq = 0;
  return error_ ? 1 : 0;
}

}  // namespace

// Kinds 1 and 2 (exponent, index) go from level 0 or 1 straight to 2, then to 3; kinds 3 and 4
// (numerator, denominator) go down one level at a time. Level 3 is the lowest, so deeper nesting
// keeps its height.
void qqheight(G_PLAKOR* g, int kind) {
  const double f = kind == 1 || kind == 2 ? g->xtexf1 : 1.0;
  const int old = clamp_level(g->ihgtal);
  int level = old;
  if (kind == 1 || kind == 2)
    level = old <= 1 ? 2 : 3;
  else
    level = old < 3 ? old + 1 : 3;
  g->ihgtal = level;
  if (level != old && !((kind == 3 || kind == 4) && level == 1))
    qqshgt1(g, trunc_int(g->nhgtbs * kLevelFactor[level] * f + 0.5));
  // The flag lowers later exponents, from 1.1 to 0.9 in qqshift, until the group or script that
  // saved it ends.
  if (kind == 2 || kind == 4) g->ihgtmd = 1;
  g->xspace = static_cast<real>(0.2 * g->nhchar);
}

// Moves xtexwk up or down for kind 1 exponent, 2 index, 5 upper limit, 6 lower limit or 7 root
// index. With a = 24 an exponent rises 26.4 and an index sinks 14.4. The distance is added to the
// current offset, so nested scripts build on each other.
void qqshift(G_PLAKOR* g, int kind) {
  const double a = trunc_int(g->nhgtbs * kLevelFactor[clamp_level(g->ihgtal)] * static_cast<double>(g->xtexf1) + 0.5);
  double d;
  switch (kind) {
    case 1: d = g->ihgtmd == 1 ? 0.9 * a : 1.1 * a; break;
    case 5: d = 2.3 * a; break;
    case 7: d = 1.25 * a; break;
    case 6: d = -1.8 * a; break;
    default: d = -0.6 * a; break;
  }
  g->xtexwk = static_cast<real>(g->xtexwk + d);
}

void qqshgt1(G_PLAKOR* g, int h) {
  if (h < 1) h = 1;
  if (h != g->nhchar) height(g, h);
  g->xspace = static_cast<real>(0.2 * g->nhchar);
}

void qqshgt2(G_PLAKOR* g, int level) {
  level = clamp_level(level);
  if (!(level == g->ihgtal || (level <= 1 && g->ihgtal <= 1)))
    qqshgt1(g, trunc_int(g->nhgtbs * kLevelFactor[level] + 0.5));
  g->ihgtal = level;
  g->xspace = static_cast<real>(0.2 * g->nhchar);
}

void qqspace(G_PLAKOR* g, real d) {
  g->xalf = static_cast<real>(g->xalf + static_cast<double>(d) * g->cosa);
  g->yalf = static_cast<real>(g->yalf - static_cast<double>(d) * g->sina);
}

// Steps across to the offset xtexwk, lets alfcha draw and advance, then projects the advance onto
// the base line. The pen is set from the unshifted start, so the offset does not stay in it,
// whatever the angle.
real qqplcha(G_PLAKOR* g, int code) {
  const double s = g->sina, c = g->cosa, wk = g->xtexwk;
  const double x = g->xalf, y = g->yalf;
  g->xalf = static_cast<real>(x - wk * s);
  g->yalf = static_cast<real>(y - wk * c);
  alfcha(g, code);
  const double adv = (g->xalf - (x - wk * s)) * c - (g->yalf - (y - wk * c)) * s;
  g->xalf = static_cast<real>(x + adv * c);
  g->yalf = static_cast<real>(y - adv * s);
  const double top = wk + g->nhchar;
  if (top > g->xmaxal) g->xmaxal = static_cast<real>(top);
  if (top > g->xmaxbr) g->xmaxbr = static_cast<real>(top);
  if (wk < g->xminal) g->xminal = static_cast<real>(wk);
  if (wk < g->xminbr) g->xminbr = static_cast<real>(wk);
  return static_cast<real>(adv);
}

// Draws in local coordinates, a along and u across the base line, from a point the caller has
// already shifted by xtexwk. The path goes from half height down to the contents' depth, up to the
// bar and over them; they begin at 1.2 h.
void qqplsqrt(G_PLAKOR* g, real x, real y, real width, real top, real depth, real extra) {
  const double h = g->nhchar, c = g->cosa, s = g->sina;
  auto at = [&](double a, double u, bool draw) {
    const real px = static_cast<real>(x + a * c - u * s), py = static_cast<real>(y - a * s - u * c);
    if (draw)
      qqdraw(g, px, py);
    else
      qqmove(g, px, py);
  };
  const double up = 0.4 * h + top + extra;
  at(0, 0.5 * h, false);
  at(0.25 * h, 0.5 * h, true);
  at(0.5 * h, -depth, true);
  at(0.5 * h, -depth, true);
  at(h, up, true);
  at(1.2 * h + width, up, true);
  at(0.15 * h, 0.5 * h, false);
  at(0.4 * h, -depth, true);
}

// Any measure other than 1 draws. What passes from the first call to the second lies in g, as each
// call builds a new Pass.
int qqparse(G_PLAKOR* g, int measure) {
  Pass pass(g, measure == 1);
  return pass.run();
}

}  // namespace plk
