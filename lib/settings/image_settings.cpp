// The transparency bracket of raster output and the image settings that tell the window layer
// at once. The plain image settings are rows of settings.tbl.
#include "core/messages.hpp"
#include "devices/device_table.hpp"
#include "generated/bodies/image_settings.hpp"
#include "settings/setting_checks.hpp"
#include "windows/alpha_blending.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

// Transparency needs a raster device (a screen or a raster file) in RGB; false after the message.
bool raster_rgb(G_PLAKOR* g) {
  if (!device_row(g->ndev).pixels()) {
    qqerror(g, 169, "Output format must be a raster format");
    return false;
  }
  if (g->ndepth < 24) {
    qqerror(g, 170, "Output format must be in RGB mode");
    return false;
  }
  return true;
}

// Image mode without the z-buffer takes no transparency bracket.
bool outside_image_mode(G_PLAKOR* g) {
  if (g->imgopt != 0 && g->izbfop == 0) {
    qqerror(g, 172, "Routine cannot be used between IMGINI and IMGFIN");
    return false;
  }
  return true;
}

}  // namespace

void imgtpr(G_PLAKOR* g, int ncol) {
  g->itprop = ncol;
  window_option(g, kWinTransparentColour, ncol);
}

void tprini(G_PLAKOR* g) {
  if (!raster_rgb(g)) return;
  if (g->ialpha == 1) {
    qqerror(g, 171, "Transparency is already in use");
    return;
  }
  if (!outside_image_mode(g)) return;
  qqalpha(g, 1);
}

void tprfin(G_PLAKOR* g) {
  if (g->ialpha == 0) {
    qqerror(g, 174, "Transparency is not in use");
    return;
  }
  if (!outside_image_mode(g)) return;
  qqalpha(g, 2);
}

void tprval(G_PLAKOR* g, real x) {
  if (!raster_rgb(g)) return;
  const double v = static_cast<double>(x) * 255 + 0.5;
  if (!(v >= 0 && v < 256)) {  // also NaN
    warni1(g, 2, sat_int(v));
    return;
  }
  g->nalpha = static_cast<int>(v);
  window_option(g, kWinAlpha, g->nalpha);
}

// The background mode reaches the window layer even when its keyword was wrong.
void tprmod(G_PLAKOR* g, const char* cmode, const char* ckind) {
  const int kind = jqqind(g, "FIGU+BACK", 2, ckind ? ckind : "");
  if (kind == 1) {
    if (const int k = jqqind(g, "NOAU+AUTO", 2, cmode ? cmode : "")) g->itprmd = k - 1;
  } else if (kind == 2) {
    if (const int k = jqqind(g, "OPAQ+NOOP", 2, cmode ? cmode : "")) g->itprbg = k - 1;
    window_option(g, kWinBackground, g->itprbg);
  }
}

}  // namespace plk
