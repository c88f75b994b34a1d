// Numbers as texts: number plots a value in the current number format, nlnumb measures it. The
// formats are those of the axis labels (gexpno); the exponent formats and the logarithmic format
// are texts with the exponent and reset control characters, drawn with the control characters
// switched on for the call.
#include <cstring>

#include "axes/label_text.hpp"
#include "core/messages.hpp"
#include "core/number_text.hpp"
#include "generated/bodies/text.hpp"
#include "text/text_plot.hpp"

namespace plk {

namespace {

constexpr int kNumberChars = 50;

// The number text and the text settings changed for it, put back by restore().
class NumberText {
 public:
  // False (after warning 2) for digits outside -1..100.
  bool make(G_PLAKOR* g, real value, int ndig, bool drawing) {
    if (jqqval(g, ndig, -1, 100)) return false;
    g_ = g;
    const char fmt[3] = {g->cnumod[0], g->cnumod[1], g->cnumod[2]};
    const int format = g->inufmt;
    char first[kNumberChars + 1] = "", exponent[9] = "";
    if (format == 1 || format == 2 || format == 4) {
      char buf[kNumberChars + 1];
      gexpno(g, value, ndig, buf, sizeof buf, format);
      const char split = format == 1 ? '*' : format == 2 ? 'E' : '}';
      const char* at = std::strchr(buf, split);
      const int cut = at ? static_cast<int>(at - buf) : static_cast<int>(std::strlen(buf));
      qqscpy(first, buf, cut);
      if (at) qqscpy(exponent, at, 8);
    } else {
      qqfcha(value, ndig, first, sizeof first, 0);
    }
    gnustr(first, kNumberChars, static_cast<int>(std::strlen(first)), fmt);
    if (g->cnumod[3] == '1') {
      fixed_ = true;
      ifixsp_ = g->ifixsp;
      xfixsp_ = g->xfixsp;
      g->ifixsp = 1;
      g->xfixsp = static_cast<real>(0.7);
    }
    const char start[2] = {g->csex[0], 0}, back[2] = {g->csex[2], 0};
    text_[0] = 0;
    if (format >= 1 && format <= 4) {
      mixed_ = true;
      nmix_ = g->nmix;
      g->nmix = 1;
      if (format == 4) {
        slot_ = true;
        imixbt_ = g->imixbt;
        nalfbt_ = g->nalfbt[0];
        ialfbt_ = g->ialfbt[0];
        ialfb2_ = g->ialfb2[0];
        g->imixbt = 1;
        g->nalfbt[0] = 3;  // "{D}" selects the mathematics slot: the multiplication dot
        g->ialfbt[0] = '{';
        g->ialfb2[0] = '}';
      }
    }
    if (format == 3) {  // ten raised to the value
      qqscat(text_, "10", kNumberChars);
      qqscat(text_, start, kNumberChars);
      qqscat(text_, first, kNumberChars);
      qqscat(text_, back, kNumberChars);
    } else {
      qqscat(text_, first, kNumberChars);
      if (exponent[0] != 0 && drawing) qqscat(text_, back, kNumberChars);
      qqscat(text_, exponent, kNumberChars);
    }
    return true;
  }
  const char* text() const { return text_; }
  ~NumberText() {
    if (!g_) return;
    if (fixed_) {
      g_->ifixsp = ifixsp_;
      g_->xfixsp = xfixsp_;
    }
    if (mixed_) g_->nmix = nmix_;
    if (slot_) {
      g_->imixbt = imixbt_;
      g_->nalfbt[0] = nalfbt_;
      g_->ialfbt[0] = ialfbt_;
      g_->ialfb2[0] = ialfb2_;
    }
  }

 private:
  G_PLAKOR* g_ = nullptr;
  char text_[kNumberChars + 1] = "";
  bool fixed_ = false, mixed_ = false, slot_ = false;
  int ifixsp_ = 0, nmix_ = 0, imixbt_ = 0, nalfbt_ = 0, ialfbt_ = 0, ialfb2_ = 0;
  real xfixsp_ = 0;
};

}  // namespace

void number(G_PLAKOR* g, real x, int ndig, int nx, int ny) {
  NumberText t;
  if (t.make(g, x, ndig, true)) messag(g, t.text(), nx, ny);
}

int nlnumb(G_PLAKOR* g, real x, int ndig) {
  NumberText t;
  return t.make(g, x, ndig, false) ? text_length(g, t.text()) : 0;
}

}  // namespace plk
