// The command tables of the formula language, and their look-up.
#include "text/formula_commands.hpp"

#include <cstring>

namespace plk {

namespace {

// Codes run from 0 up except in kSpaces, whose "!" holds -3. qqchktex uses -1 for an unknown name,
// so a table whose code is returned directly must hold no negative one.
struct Entry {
  const char* name;
  int code;
};

// Greek letters: their codes in the Greek slot (the letters lie on the Latin letters).
constexpr Entry kGreek[] = {
    {"alpha", 97},   {"beta", 98},  {"gamma", 99},  {"delta", 100},   {"epsilon", 101}, {"zeta", 122},
    {"eta", 104},    {"theta", 113}, {"iota", 105}, {"kappa", 107},   {"lambda", 108},  {"mu", 109},
    {"nu", 110},     {"xi", 120},   {"pi", 112},    {"rho", 114},     {"sigma", 115},   {"tau", 116},
    {"upsilon", 121}, {"phi", 102}, {"chi", 103},   {"psi", 117},     {"omega", 119},   {"Gamma", 67},
    {"Delta", 68},   {"Theta", 81}, {"Lambda", 76}, {"Xi", 88},       {"Pi", 80},       {"Sigma", 83},
    {"Upsilon", 89}, {"Phi", 70},   {"Psi", 85},    {"Omega", 87},
};
static_assert(sizeof kGreek / sizeof kGreek[0] == 34);

// Spaces, in eighteenths of the character height (signed bytes).
constexpr Entry kSpaces[] = {{"quad", 18}, {"qquad", 36}, {",", 3}, {":", 4}, {";", 5}, {"!", -3}};

// Symbols: codes of the mathematics slot.
constexpr Entry kSymbols[] = {
    {"pm", 70},          {"mp", 71},           {"times", 68},         {"div", 69},
    {"cdot", 127},       {"ast", 42},          {"star", 42},          {"cap", 76},
    {"cup", 77},         {"vee", 112},         {"wedge", 113},        {"setminus", 92},
    {"odot", 106},       {"oplus", 104},       {"ominus", 105},       {"le", 72},
    {"leq", 72},         {"subset", 78},       {"subseteq", 82},      {"in", 87},
    {"ge", 74},          {"geq", 74},          {"supset", 79},        {"supseteq", 83},
    {"ni", 89},          {"neq", 73},          {"cong", 122},         {"equiv", 66},
    {"parallel", 84},    {"sim", 126},         {"mid", 124},          {"notin", 88},
    {"not=", 73},        {"leftarrow", 99},    {"Leftarrow", 102},    {"rightarrow", 97},
    {"to", 101},         {"Rightarrow", 101},  {"Leftrightarrow", 103}, {"uparrow", 98},
    {"downarrow", 100},  {"emptyset", 121},    {"nabla", 110},        {"surd", 120},
    {"partial", 109},    {"forall", 107},      {"exists", 85},        {"backslash", 92},
    {"infty", 108},      {"perp", 75},         {"approx", 128},       {"leqslant", 129},
    {"geqslant", 130},   {"nless", 131},       {"ngtr", 132},         {"nleq", 133},
    {"ngeq", 134},       {"prec", 137},        {"succ", 138},         {"nprec", 139},
    {"nsucc", 140},      {"preceq", 141},      {"succeq", 142},       {"npreceq", 143},
    {"nsucceq", 144},    {"ll", 145},          {"gg", 146},           {"lll", 147},
    {"ggg", 148},        {"not", 149},         {"sqsubset", 152},     {"sqsupset", 153},
    {"doteq", 156},      {"simeq", 157},       {"propto", 158},       {"angle", 159},
    {"nleqslant", 135},  {"ngeqslant", 136},   {"nsubseteq", 150},    {"nsupseteq", 151},
    {"sqsubseteq", 154}, {"sqsupseteq", 155},  {"measuredangle", 160}, {"sphericalangle", 161},
    {"circ", 162},
};
// Several names may share a code: le and leq both give 72, to and Rightarrow both 101. "=" ends a
// command name, so the lexer builds not= itself when "=" directly follows the command not.
static_assert(sizeof kSymbols / sizeof kSymbols[0] == 85);

// Pass::command routes the four signs and lim to big_operator, frac and sqrt to their own methods,
// and whatever is left to accent. A new row without a case there would be treated as an accent.
constexpr Entry kStructures[] = {
    {"sum", kTexSum},          {"int", kTexInt},      {"oint", kTexOint},     {"prod", kTexProd},
    {"sqrt", kTexSqrt},        {"frac", kTexFrac},    {"lim", kTexLim},       {"overline", kTexOverline},
    {"underline", kTexUnderline}, {"vec", kTexVec},   {"hat", kTexHat},       {"tilde", kTexTilde},
    {"dot", kTexDot},
};
static_assert(sizeof kStructures / sizeof kStructures[0] == 13);

// Looked up by big_operator for the token directly after an operator; Pass::command does not
// search this table.
constexpr Entry kLimits[] = {{"limits", kTexLimitsOn}, {"nolimits", kTexLimitsOff}};

// The results are 1-based alphabet slots and become the group's slot as they stand. Slot 3,
// mathematics, has no name here; its signs are reached through kSymbols.
constexpr Entry kFonts[] = {{"rm", 1}, {"gr", 2}, {"it", 4}, {"cal", 5}, {"ru", 6}};

// displaystyle gives 0, a valid level, so callers must test for a result of 0 or more rather than
// for non-zero.
constexpr Entry kStyles[] = {{"displaystyle", 0}, {"textstyle", 1}, {"scriptstyle", 2}, {"scriptscriptstyle", 3},
                             {"D", 0},            {"T", 1},         {"S", 2},           {"SS", 3}};

struct Size {
  const char* name;
  float factor;  // single precision, as the table has always held it
};
// Each factor applies to the height the formula started with, so sizes do not compound: from
// height 40, large gives 48 whether or not small came before it. Names differing only in case are
// different sizes.
constexpr Size kSizes[] = {{"tiny", 0.482f},  {"scriptsize", 0.578f}, {"footnotesize", 0.695f}, {"small", 0.83f},
                           {"normalsize", 1.0f}, {"large", 1.2f},      {"Large", 1.44f},        {"LARGE", 1.728f},
                           {"huge", 2.0736f}, {"Huge", 2.488f}};

constexpr const char* kColours[] = {"black",  "red",     "green", "blue", "cyan", "yellow",
                                    "orange", "magenta", "white", "fore", "back"};

constexpr const char* kFunctions[] = {"arccos", "arcsin", "arctan", "arg", "cos", "cosh", "cot",
                                      "coth",   "csc",    "dec",    "dim", "exp", "hom",  "ln",
                                      "log",    "sec",    "sin",    "sinh", "tan", "tanh"};
static_assert(sizeof kFunctions / sizeof kFunctions[0] == 20);

// A linear search in which the first match wins. The array reference carries its length N, so the
// tables need no end marker; name must not be null, which qqchktex checks first.
template <std::size_t N>
const Entry* find(const Entry (&table)[N], const char* name) {
  for (const Entry& e : table)
    if (std::strcmp(e.name, name) == 0) return &e;
  return nullptr;
}

template <std::size_t N>
bool listed(const char* const (&table)[N], const char* name) {
  for (const char* e : table)
    if (std::strcmp(e, name) == 0) return true;
  return false;
}

}  // namespace

// Only the spaces and sizes write *value, and only when the name is found; on a miss, or for the
// other tables, the caller's variable keeps what it held.
int qqchktex(const char* name, int table, real* value) {
  if (!name) return -1;
  const Entry* e = nullptr;
  switch (table) {
    case kTexGreek: e = find(kGreek, name); break;
    case kTexSymbols: e = find(kSymbols, name); break;
    case kTexStructures: e = find(kStructures, name); break;
    case kTexLimits: e = find(kLimits, name); break;
    case kTexFonts: e = find(kFonts, name); break;
    case kTexStyles: e = find(kStyles, name); break;
    case kTexSpaces:
      if (const Entry* s = find(kSpaces, name)) {
        // The cast comes before the division, because 3 / 18 in integers would be 0. So "quad"
        // gives 1, "," about 0.167 and "!" about -0.167, a step back.
        if (value) *value = static_cast<real>(s->code) / 18;
        return 0;
      }
      return -1;
    case kTexSizes:
      for (const Size& s : kSizes) {
        if (std::strcmp(s.name, name) != 0) continue;
        if (value) *value = static_cast<real>(s.factor);
        return 0;
      }
      return -1;
    case kTexColours: return listed(kColours, name) ? 0 : -1;
    case kTexFunctions: return listed(kFunctions, name) ? 0 : -1;
    case kTexCopyright: return std::strcmp(name, "copyright") == 0 ? 0 : -1;
    case kTexDiameter: return std::strcmp(name, "diameter") == 0 ? 0 : -1;
    default: return -1;
  }
  // Reached for the tables whose answer is a code; a null e means the name was not found.
  return e ? e->code : -1;
}

}  // namespace plk
