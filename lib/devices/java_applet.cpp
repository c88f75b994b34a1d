// The Java applet writer. Statements go into private methods draw0, draw1, ... of at most
// kStatements statements each, opened as the drawing needs them; at the end paint calls them in
// order (through group methods when there are more than kFan of them), so no method comes near
// javac's 64 KB limit however long the plot is. All numbers are written by digit loops.
#include "devices/java_applet.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/number_out.hpp"
#include "core/number_text.hpp"
#include "devices/device_coords.hpp"
#include "devices/line_buffer.hpp"
#include "generated/bodies/threads.hpp"
#include "plot/date_texts.hpp"

namespace plk {

namespace {

constexpr int kStatements = 1000;  // statements of one drawing method (about 25 KB of code)
constexpr int kFan = 1000;         // calls of one method in the call tree of paint
constexpr int kClassMax = 60;

// One line of source, built without the locale and written with one call.
class Src {
 public:
  Src& text(const char* s) {
    while (*s && n_ < kMax) buf_[n_++] = *s++;
    return *this;
  }
  Src& num(long long v) {
    if (n_ + numout::kMaxChars <= kMax) n_ = static_cast<int>(numout::integer(buf_ + n_, v) - buf_);
    return *this;
  }
  Src& nums(std::initializer_list<long long> list) {
    bool first = true;
    for (const long long v : list) {
      if (!first) text(",");
      num(v);
      first = false;
    }
    return *this;
  }
  void write(G_PLAKOR* g) {
    flush_lines(g);
    if (g->nub && std::fwrite(buf_, 1, static_cast<std::size_t>(n_), g->nub) != static_cast<std::size_t>(n_))
      g->nuberr = 1;
    n_ = 0;
  }

 private:
  static constexpr int kMax = 400;
  char buf_[kMax];
  int n_ = 0;
};

// Opens the next drawing method when none is open; counts the statement that follows.
void statement(G_PLAKOR* g) {
  if (g->java.nstm <= 0) {
    Src().text("private void draw").num(g->java.nprt).text("(Graphics g) {\n").write(g);
    ++g->java.nprt;
    g->java.nstm = 0;
  }
  ++g->java.nstm;
}

void end_statement(G_PLAKOR* g) {
  if (g->java.nstm >= kStatements) {
    Src().text("  }\n").write(g);
    g->java.nstm = 0;
  }
}

bool ident_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool ident_part(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }

// Reserved words, literals, restricted type names, and the names the source itself uses.
bool reserved(const char* s) {
  static const char* const kWords[] = {
      "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
      "continue", "default", "do", "double", "else", "enum", "extends", "final", "finally", "float",
      "for", "goto", "if", "implements", "import", "instanceof", "int", "interface", "long", "native",
      "new", "package", "private", "protected", "public", "return", "short", "static", "strictfp",
      "super", "switch", "synchronized", "this", "throw", "throws", "transient", "try", "void",
      "volatile", "while", "true", "false", "null", "_", "var", "yield", "record", "sealed", "permits",
      "Applet", "Graphics", "Color"};
  for (const char* w : kWords)
    if (std::strcmp(s, w) == 0) return true;
  return false;
}

}  // namespace

void java_class_name(const char* path, char* out) {
  const char* slash = std::strrchr(path, '/');
  const char* base = slash ? slash + 1 : path;
  int n = 0;
  const char c = base[0];
  if (c == '\0' || c == '.' || (c >= '0' && c <= '9')) out[n++] = '_';  // a digit first, or no name
  for (int i = 0; base[i] && base[i] != '.' && n < kClassMax; ++i) out[n++] = ident_part(base[i]) ? base[i] : '_';
  out[n] = '\0';
  if (reserved(out)) {
    out[n++] = '_';
    out[n] = '\0';
  }
}

void java_file_name(char* path) {
  char name[64];
  java_class_name(path, name);
  const char* slash = std::strrchr(path, '/');
  const int dir = slash ? static_cast<int>(slash - path) + 1 : 0;
  const int need = dir + static_cast<int>(std::strlen(name)) + 5;
  if (need > 256) return;  // no room: the name stays as given
  path[dir] = '\0';
  qqscat(path, name, 256);
  qqscat(path, ".java", 256);
}

void jvaini(G_PLAKOR* g) {
  // A versioned name can carry characters no class name has ("plakor-1.java"): the file moves
  // to the name of its class, never over an existing file.
  char want[257];
  qqscpy(want, g->cfil, 256);
  java_file_name(want);
  if (std::strcmp(want, g->cfil) != 0) {
    char cand[257];
    qqscpy(cand, want, 256);
    const int stem = static_cast<int>(std::strlen(want)) - 5;
    for (int i = 2; i < 1000; ++i) {
      if (link(g->cfil, cand) == 0) {
        unlink(g->cfil);
        qqscpy(g->cfil, cand, 256);
        break;
      }
      char tail[16] = "_";
      qqicha(i, tail + 1, 8, 0, 0);
      qqscat(tail, ".java", 15);
      if (stem + static_cast<int>(std::strlen(tail)) > 256) break;
      qqscpy(cand, want, stem);
      qqscat(cand, tail, 256);
    }
  }
  char name[64];
  java_class_name(g->cfil, name);

  char version[16];
  qqfcha(getver(), 1, version, sizeof version, 4);
  Src().text("// PLAKOR Java Metafile\n").write(g);
  Src().text("// Creator: PLAKOR ").text(version).text("\n").write(g);
  Src().text("// Date   : ").text(dddate()).text(", ").text(ddtime()).text("\n").write(g);
  Src().text("// Size   : ").num(g->nwwind).text(" ").num(g->nhwind).text("\n").write(g);
  Src().text("\nimport java.applet.*;\nimport java.awt.*;\n\n").write(g);
  Src().text("public class ").text(name).text(" extends Applet {\n").write(g);
  g->java.nstm = 0;
  g->java.nprt = 0;
  g->xjdraw.nx1 = 0;
  g->xjdraw.ny1 = 0;
}

void jvapnt(G_PLAKOR* g, real x, real y, int pen) {
  real dx, dy;
  window_device(g, x, y, &dx, &dy);
  const int px = jqqdev(dx);
  const int py = jqqdev(dy);
  if (pen == 2) {
    statement(g);
    Src().text("  g.drawLine (").nums({g->xjdraw.nx1, g->xjdraw.ny1, px, py}).text(");\n").write(g);
    end_statement(g);
  }
  g->xjdraw.nx1 = px;
  g->xjdraw.ny1 = py;
}

void jvaclr(G_PLAKOR* g, int red, int green, int blue) {
  statement(g);
  Src().text("  g.setColor (new Color (").nums({red & 0xff, green & 0xff, blue & 0xff}).text("));\n").write(g);
  end_statement(g);
}

void jvabox(G_PLAKOR* g, int x, int y, int w, int h) {
  statement(g);
  Src().text("  g.fillRect (").nums({x, y, w, h}).text(");\n").write(g);
  end_statement(g);
}

void jvaers(G_PLAKOR* g) {
  statement(g);
  Src().text("  g.clearRect (0,0,").nums({g->nwwind, g->nhwind}).text(");\n").write(g);
  end_statement(g);
}

void jvafin(G_PLAKOR* g) {
  if (g->java.nstm > 0) Src().text("  }\n").write(g);
  g->java.nstm = 0;
  // Level 0 are the drawing methods; each further level calls up to kFan of the level below.
  long long count = g->java.nprt > 0 ? g->java.nprt : 0;
  int level = 0;
  auto callee = [](Src& s, int lvl, long long k) -> Src& {
    return lvl == 0 ? s.text("  draw").num(k) : s.text("  group").num(lvl).text("_").num(k);
  };
  while (count > kFan) {
    const long long groups = (count + kFan - 1) / kFan;
    for (long long j = 0; j < groups; ++j) {
      Src().text("private void group").num(level + 1).text("_").num(j).text("(Graphics g) {\n").write(g);
      for (long long k = j * kFan; k < count && k < (j + 1) * kFan; ++k) {
        Src s;
        callee(s, level, k).text("(g);\n").write(g);
      }
      Src().text("  }\n").write(g);
    }
    count = groups;
    ++level;
  }
  Src().text("public void paint(Graphics g) {\n").write(g);
  for (long long k = 0; k < count; ++k) {
    Src s;
    callee(s, level, k).text("(g);\n").write(g);
  }
  Src().text("  }\n}\n").write(g);
  g->java.nprt = 0;
}

}  // namespace plk
