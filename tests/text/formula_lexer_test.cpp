// The formula lexer and its command tables: token streams of short formulas, the end of command
// names, escaped characters, the root-index brackets, and the tables' stated entries.
#include "text/formula_lexer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/formula_commands.hpp"

namespace plk {
namespace {

struct Record {
  Record() : g(new_record()) {
    first_defaults(g, FRONT_C);
    std::memcpy(g->csex, "[]$/\\", 5);  // the control characters a plot starts with
  }
  ~Record() { release_record(g); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  G_PLAKOR* g;
};

void load(G_PLAKOR* g, const std::string& text) {
  g->nlexan = 0;
  for (unsigned char c : text) g->icodbf[g->nlexan++] = c;
  g->ilexan = 0;
  g->ilexma = 0;
  g->ilexsq = 0;
}

// The tokens of a text as words: "x" an ordinary character, "{" a structure character, "^" and
// "_" exponent and index, "\name" a command, "end" the end.
std::vector<std::string> tokens(G_PLAKOR* g, const std::string& text) {
  load(g, text);
  std::vector<std::string> out;
  for (int guard = 0; guard < 600; ++guard) {
    const int t = qqlexan(g);
    if (t == kTokEnd) {
      out.push_back("end");
      break;
    }
    if (t == kTokCommand) {
      EXPECT_EQ(g->ilexvt, kTokClassCommand);
      out.push_back(std::string("\\") + g->clexvn);
    } else if (t == kTokExponent || t == kTokIndex) {
      EXPECT_EQ(g->ilexvt, kTokClassStructure);
      out.push_back(t == kTokExponent ? "^#" : "_#");
    } else {
      out.push_back(std::string(1, static_cast<char>(t)) + (g->ilexvt == kTokClassStructure ? "#" : ""));
    }
  }
  return out;
}

using Words = std::vector<std::string>;

TEST(FormulaLexer, TokenStreams) {
  Record r;
  struct Case {
    const char* text;
    Words want;
  };
  // "#" marks a structure character; plain characters have no mark.
  const Case cases[] = {
      {"x^2", {"x", "^", "2", "end"}},  // outside math mode "^" is a character
      {"$x^2$", {"x", "^#", "2", "end"}},
      {"$x _ {i j}$", {"x", "_#", "{#", "i", "j", "}#", "end"}},  // blanks skipped in math mode
      {"a b", {"a", " ", "b", "end"}},
      {"\\{x\\}", {"{", "x", "}", "end"}},
      {"\\\\\\$\\^\\_\\[\\]", {"\\", "$", "^", "_", "[", "]", "end"}},
      {"\\alpha+\\beta", {"\\alpha", "+", "\\beta", "end"}},
      {"\\alphabeta", {"\\alphabeta", "end"}},
      {"\\frac{a}{b}", {"\\frac", "{#", "a", "}#", "{#", "b", "}#", "end"}},
      {"\\sin x", {"\\sin", "x", "end"}},  // the blank ending a name is consumed
      {"\\not=", {"\\not=", "end"}},
      {"\\not<", {"\\not<", "end"}},  // "<" does not end a name
      {"\\not+", {"\\not", "+", "end"}},
      {"\\, x", {"\\,", "x", "end"}},
      {"\\,x", {"\\,x", "end"}},
      {"\\ x", {"\\", "x", "end"}},  // control character and blank: an empty name
      {"\\", {"\\", "end"}},
      {"[x]", {"[", "x", "]", "end"}},
      {"a(b)*c/d-e=f", {"a", "(", "b", ")", "*", "c", "/", "d", "-", "e", "=", "f", "end"}},
      {"\\a(\\b)\\c*\\d/\\e=\\f[\\g]", {"\\a", "(", "\\b", ")", "\\c", "*", "\\d", "/", "\\e", "=", "\\f", "[", "\\g", "]", "end"}},
      {"\\a^\\b_\\c$\\d}", {"\\a", "^", "\\b", "_", "\\c", "\\d", "}#", "end"}},
      {"$$a", {"a", "end"}},
      {"$ $", {"end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(r.g, c.text), c.want) << c.text;
}

TEST(FormulaLexer, MathModeFollowsTheDollars) {
  Record r;
  load(r.g, "$a$ ^");
  EXPECT_EQ(qqlexan(r.g), 'a');
  EXPECT_EQ(r.g->ilexma, 1);
  EXPECT_EQ(qqlexan(r.g), ' ');  // the closing "$" ends math mode: blanks count again
  EXPECT_EQ(r.g->ilexma, 0);
  EXPECT_EQ(qqlexan(r.g), '^');
  EXPECT_EQ(r.g->ilexvt, kTokClassChar);
}

TEST(FormulaLexer, RootIndexBracketsAreStructureOnlyAfterARoot) {
  Record r;
  load(r.g, "[3]");
  r.g->ilexsq = 1;
  EXPECT_EQ(qqlexan(r.g), '[');
  EXPECT_EQ(r.g->ilexvt, kTokClassStructure);
  EXPECT_EQ(qqlexan(r.g), '3');
  EXPECT_EQ(qqlexan(r.g), ']');
  EXPECT_EQ(r.g->ilexvt, kTokClassStructure);
}

TEST(FormulaLexer, LongNamesKeepTheirFirst32Letters) {
  Record r;
  const std::string forty(40, 'q');
  EXPECT_EQ(tokens(r.g, "\\" + forty + "+"), (Words{"\\" + forty.substr(0, 32), "+", "end"}));
  EXPECT_EQ(std::strlen(r.g->clexvn), 32u);
}

TEST(FormulaLexer, EndOfTheCodes) {
  Record r;
  load(r.g, "ab");
  r.g->icodbf[1] = 0;  // code 0 ends the text
  EXPECT_EQ(qqlexan(r.g), 'a');
  EXPECT_EQ(qqlexan(r.g), kTokEnd);

  // A full buffer: a name running to its end stops at position 256, never beyond.
  load(r.g, "\\" + std::string(255, 'z'));
  r.g->nlexan = 100000;  // a count beyond the buffer is held to it
  EXPECT_EQ(qqlexan(r.g), kTokCommand);
  EXPECT_EQ(r.g->ilexan, 256);
  EXPECT_EQ(qqlexan(r.g), kTokEnd);

  // Codes above the byte range are characters, and no part of a command name.
  load(r.g, "\\a");
  r.g->icodbf[2] = 256 + 'b';
  r.g->nlexan = 3;
  EXPECT_EQ(qqlexan(r.g), kTokCommand);
  EXPECT_STRNE(r.g->clexvn, "ab");
}

TEST(FormulaLexer, LookupPeeksPastBlanks) {
  Record r;
  load(r.g, "   {x");
  EXPECT_EQ(qqlookup(r.g), '{');
  EXPECT_EQ(r.g->ilexan, 0);
  load(r.g, "    ");
  EXPECT_EQ(qqlookup(r.g), 0);
}

TEST(FormulaLexer, AnotherControlCharacter) {
  Record r;
  r.g->csex[4] = '#';
  // The backslash is then an ordinary character; a doubled "#" is the escaped "#".
  EXPECT_EQ(tokens(r.g, "#alpha+\\beta##"), (Words{"\\alpha", "+", "\\", "b", "e", "t", "a", "#", "end"}));
}

TEST(FormulaCommands, StatedEntries) {
  struct Case {
    const char* name;
    int table;
    int result;
  };
  const Case cases[] = {
      {"alpha", kTexGreek, 97},       {"zeta", kTexGreek, 122},       {"theta", kTexGreek, 113},
      {"phi", kTexGreek, 102},        {"chi", kTexGreek, 103},        {"psi", kTexGreek, 117},
      {"Omega", kTexGreek, 87},       {"Upsilon", kTexGreek, 89},     {"omicron", kTexGreek, -1},
      {"Alpha", kTexGreek, -1},       {"pm", kTexSymbols, 70},        {"cdot", kTexSymbols, 127},
      {"not=", kTexSymbols, 73},      {"neq", kTexSymbols, 73},       {"not", kTexSymbols, 149},
      {"to", kTexSymbols, 101},       {"Rightarrow", kTexSymbols, 101}, {"circ", kTexSymbols, 162},
      {"sphericalangle", kTexSymbols, 161}, {"nleqslant", kTexSymbols, 135}, {"Leq", kTexSymbols, -1},
      {"sum", kTexStructures, 314},   {"prod", kTexStructures, 315},  {"int", kTexStructures, 318},
      {"oint", kTexStructures, 319},  {"sqrt", kTexStructures, 320},  {"frac", kTexStructures, 259},
      {"lim", kTexStructures, 261},   {"dot", kTexStructures, 272},   {"vec", kTexStructures, 266},
      {"limits", kTexLimits, 262},    {"nolimits", kTexLimits, 263},  {"rm", kTexFonts, 1},
      {"gr", kTexFonts, 2},           {"it", kTexFonts, 4},           {"cal", kTexFonts, 5},
      {"ru", kTexFonts, 6},           {"bf", kTexFonts, -1},          {"displaystyle", kTexStyles, 0},
      {"SS", kTexStyles, 3},          {"T", kTexStyles, 1},           {"red", kTexColours, 0},
      {"back", kTexColours, 0},       {"purple", kTexColours, -1},    {"arccos", kTexFunctions, 0},
      {"tanh", kTexFunctions, 0},     {"sinc", kTexFunctions, -1},    {"copyright", kTexCopyright, 0},
      {"diameter", kTexDiameter, 0},  {"alpha", 13, -1},              {"alpha", 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(qqchktex(c.name, c.table, nullptr), c.result) << c.name << " " << c.table;

  // For the big operators the code less 200 is the sign's code in the mathematics slot.
  EXPECT_EQ(qqchktex("sum", kTexStructures, nullptr) - 200, 114);
  EXPECT_EQ(qqchktex("sqrt", kTexStructures, nullptr) - 200, 120);
}

TEST(FormulaCommands, SpacesAndSizesGiveTheirValue) {
  struct Case {
    const char* name;
    int table;
    double value;
  };
  const Case cases[] = {
      {"quad", kTexSpaces, 1.0},          {"qquad", kTexSpaces, 2.0},      {",", kTexSpaces, 3.0 / 18},
      {":", kTexSpaces, 4.0 / 18},        {";", kTexSpaces, 5.0 / 18},     {"!", kTexSpaces, -3.0 / 18},
      {"tiny", kTexSizes, 0.482f},        {"normalsize", kTexSizes, 1.0},  {"Large", kTexSizes, 1.44f},
      {"LARGE", kTexSizes, 1.728f},       {"huge", kTexSizes, 2.0736f},    {"Huge", kTexSizes, 2.488f},
  };
  for (const Case& c : cases) {
    real v = -99;
    EXPECT_EQ(qqchktex(c.name, c.table, &v), 0) << c.name;
    EXPECT_NEAR(v, c.value, 1e-6) << c.name;
  }
  real v = 7;
  EXPECT_EQ(qqchktex("hspace", kTexSpaces, &v), -1);
  EXPECT_EQ(qqchktex("HUGE", kTexSizes, &v), -1);
  EXPECT_EQ(v, 7);  // untouched when not found
  EXPECT_EQ(qqchktex(nullptr, kTexGreek, &v), -1);
}

}  // namespace
}  // namespace plk
