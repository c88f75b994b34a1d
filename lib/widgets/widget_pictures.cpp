// Labels and push buttons that show a picture instead of a text: from an icon file (wgicon,
// wgpicon) or from the caller's RGB array (wgimg, wgpimg). The picture becomes a pixmap that the
// entry owns until the table is freed.
#include <cstring>

#include "generated/bodies/widget_pictures.hpp"
#include "images/ico_reader.hpp"
#include "widgets/widget_creation.hpp"
#include "widgets/widget_toolkit_draw.hpp"

namespace plk {

namespace {

constexpr int kMaxPicture = 32767;  // the largest side of an X pixmap

// The icon file's picture, or false after the reader's message under the routine's name.
bool read_icon(const char* file, IconPicture* icon, const char* routine) {
  switch (load_ico(file, icon)) {
    case kIconOk: return true;
    case kIconOpenFailed: qqShowError("File Error!", routine); return false;
    case kIconNoMemory: qqShowError("Not enough memory", routine); return false;
    case kIconNoImages: qqShowError("Not enough icons in ICO file", routine); return false;
    default: qqShowError("No ICO format", routine); return false;
  }
}

struct Picture {
  const unsigned char* rgb;
  int width, height;  // the display size
};

// The label (type kLabel) or push button of a picture, with its pixmap.
int make_picture(WidgetLayer* w, int pi, bool button, const Picture& p, bool margins) {
  const int i = button ? count_widget(w, pi, kPushButton, PushData{0, 1}) : count_widget(w, pi, kLabel, LabelData{1});
  WidgetEntry& e = w->widgetTable[i];
  e.pixmap = p.rgb ? tk_make_pixmap(w, p.rgb, p.width, p.height) : 0;
  e.ownsPixmap = e.pixmap != 0;
  WidgetSpec s = widget_spec(w, pi, i, button ? TkClass::kPushButton : TkClass::kLabel, button ? "PBUTTON" : "Label",
                             p.height > 0 ? p.height : 1);
  s.text = "";
  s.noBorder = true;
  s.alignment = button ? w->buttonJust : w->labelJust;
  if (margins) {
    s.marginHeight = w->vMargin;
    s.marginWidth = w->hMargin;
  }
  if (button) {
    s.tabGroup = true;
    s.returnActivates = true;
    s.callback = TkCallback::kPush;
  }
  ToolkitHandle h = tk_create(w, s);
  set_handle(w, i, h);
  if (h && e.pixmap) tk_show_pixmap(h, e.pixmap, p.width, in_form(w, pi) && s.height > 0 ? s.height : p.height);
  qqSetWidgetPosition(w, pi, h ? tk_height(h) : (s.height > 0 ? s.height : 0), i);
  if (button) qqSetFocus(w);
  return i + 1;
}

int icon_widget(G_PLAKOR* g, int ip, int nw, int nh, const char* file, bool button, const char* routine) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 1)) return -1;
  const bool whole = nw == 0 && nh == 0;
  if (!whole && !(nw >= 1 && nw <= 256 && nh >= 1 && nh <= 256)) {
    qqShowError("Bad icon size", routine);
    return -1;
  }
  IconPicture icon;
  if (!read_icon(file, &icon, routine)) return -1;
  Picture p{icon.rgb.data(), whole ? icon.width : nw, whole ? icon.height : nh};
  if (p.width > icon.width || p.height > icon.height) {
    qqShowError("Out of icon size", routine);
    return -1;
  }
  // The top left part of a larger icon, its rows taken with the icon's own width.
  OwnedBuffer<unsigned char> part;
  if (!whole && p.width < icon.width) {
    if (!part.allocate(static_cast<std::uint64_t>(p.width) * p.height * 3)) {
      qqShowError("Not enough memory", routine);
      return -1;
    }
    for (int y = 0; y < p.height; ++y)
      std::memcpy(part.data() + static_cast<std::size_t>(y) * p.width * 3,
                  icon.rgb.data() + static_cast<std::size_t>(y) * icon.width * 3, static_cast<std::size_t>(p.width) * 3);
    p.rgb = part.data();
  }
  return make_picture(w, pi, button, p, false);
}

int image_widget(G_PLAKOR* g, int ip, const void* rgb, int nw, int nh, bool button, const char* routine) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  if (!w) return -1;
  const int pi = index_of(ip);
  if (qqCheckParent(w, pi) || qqCheckSpace(w, 1)) return -1;
  const bool usable = usable_picture(rgb, nw, nh);
  const Picture p{usable ? static_cast<const unsigned char*>(rgb) : nullptr, usable ? nw : 0, usable ? nh : 0};
  return make_picture(w, pi, button, p, button);
}

}  // namespace

// No picture (a plain widget of that kind) for an array that is none or a size that no pixmap has.
bool usable_picture(const void* rgb, int nw, int nh) {
  return rgb && nw >= 1 && nh >= 1 && nw <= kMaxPicture && nh <= kMaxPicture;
}

int wgicon(G_PLAKOR* g, int ip, const char*, int nw, int nh, const char* cfl) {
  return icon_widget(g, ip, nw, nh, cfl, false, "wgicon");
}
int wgpicon(G_PLAKOR* g, int ip, const char*, int nw, int nh, const char* cfl) {
  return icon_widget(g, ip, nw, nh, cfl, true, "wgpicon");
}
int wgimg(G_PLAKOR* g, int ip, const char*, const void* iray, int nw, int nh) {
  return image_widget(g, ip, iray, nw, nh, false, "wgimg");
}
int wgpimg(G_PLAKOR* g, int ip, const char*, const void* iray, int nw, int nh) {
  return image_widget(g, ip, iray, nw, nh, true, "wgpimg");
}

}  // namespace plk
