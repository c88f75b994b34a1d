// The formula typesetter: texts in formula mode (itexop 1) set as small TeX-like formulas at the
// pen of the current text. qqparse runs twice over the same tokens: the first pass measures
// (drawing off) and records the sizes of fractions and limits, the second draws with them.
#pragma once
#include "core/gate.hpp"

namespace plk {

// Limits of one pass.
inline constexpr int kTexGroups = 8;     // open groups
inline constexpr int kTexScripts = 8;    // nested scripts
inline constexpr int kTexRoots = 8;      // open roots
inline constexpr int kTexFractions = 20; // fractions in one text (8 nested)
inline constexpr int kTexNested = 8;
inline constexpr int kTexBrackets = 20;  // "left" brackets in one text
inline constexpr int kTexLimitRecords = 20;  // big operators with limits above and below

// One pass over the codes of the current text from ilexan: measure 1 (the first pass, drawing
// off) or 0 (the drawing pass). Sets the extents xminal and xmaxal. Returns 0, or 1 after the
// formula's warning (the callers then draw nothing).
int qqparse(G_PLAKOR* g, int measure);

// One level smaller: kind 1 exponent, 2 index, 3 numerator, 4 denominator.
void qqheight(G_PLAKOR* g, int kind);
// The offset of a script: kind 1 exponent, 2 index, 5 upper limit, 6 lower limit, 7 root index.
void qqshift(G_PLAKOR* g, int kind);
// Sets the character height; qqshgt2 returns to a level.
void qqshgt1(G_PLAKOR* g, int h);
void qqshgt2(G_PLAKOR* g, int level);
// Moves the pen along the base line.
void qqspace(G_PLAKOR* g, real d);
// Draws one character raised by xtexwk and returns its advance; updates the extents.
real qqplcha(G_PLAKOR* g, int code);
// The root sign from (x, y) (plot units, the root's start raised to its base) over a radicand of
// width, top and depth, raised further by the extra height of inner roots.
void qqplsqrt(G_PLAKOR* g, real x, real y, real width, real top, real depth, real extra);

}  // namespace plk
