// The command tables of the formula language: what each command name after the control
// character means. The typesetter tries the tables in a fixed order (formula_typesetter.cpp).
#pragma once
#include "core/gate.hpp"

namespace plk {

// The tables, numbered as qqchktex takes them.
enum FormulaTable {
  kTexGreek = 1,       // result: the letter's code in the Greek slot
  kTexSpaces = 2,      // value: a width in character heights
  kTexSymbols = 3,     // result: a code of the mathematics slot
  kTexStructures = 4,  // result: a structure code (below)
  kTexLimits = 5,      // result: kTexLimitsOn or kTexLimitsOff
  kTexFonts = 6,       // result: an alphabet slot
  kTexStyles = 7,      // result: a formula level 0-3
  kTexSizes = 8,       // value: a factor of the base height
  kTexColours = 9,     // found: the name goes to the colour setter
  kTexFunctions = 10,  // found: the name is set upright
  kTexCopyright = 11,
  kTexDiameter = 12,
};

// Structure codes (table 4) and limit placement (table 5). For the big operators and the root the
// code less 200 is the mathematics slot's code of the sign.
enum FormulaStructure {
  kTexFrac = 259,
  kTexLim = 261,
  kTexLimitsOn = 262,
  kTexLimitsOff = 263,
  kTexOverline = 264,
  kTexUnderline = 265,
  kTexVec = 266,
  kTexHat = 270,
  kTexTilde = 271,
  kTexDot = 272,
  kTexSum = 314,
  kTexProd = 315,
  kTexInt = 318,
  kTexOint = 319,
  kTexSqrt = 320,
};

// Looks name up in table (1-12; names match exactly, case-sensitive). Tables 1, 3-7: the result;
// 2 and 8: 0 with the value in *value; 9-12: 0; -1 when the name is not in the table (or the
// table number is not one of them). value may be null.
int qqchktex(const char* name, int table, real* value);

}  // namespace plk
