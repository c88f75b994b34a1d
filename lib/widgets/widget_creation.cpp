// The creation chain of every widget: checks, entry, geometry, toolkit widget, layout advance.
#include "widgets/widget_creation.hpp"

#include <cstdlib>
#include <cstring>

namespace plk {

int begin_widget(G_PLAKOR* g, int parentId, int type, const WidgetData& data, int room, const char* routine,
                 WidgetLayer** out) {
  WidgetLayer* w = qqInitWidgets(g, routine);
  *out = w;
  if (!w) return -1;
  const int pi = index_of(parentId);
  // Both checks come before count_widget, so a refused call leaves the table as it was.
  if (qqCheckParent(w, pi) || qqCheckSpace(w, room)) return -1;
  return count_widget(w, pi, type, data);
}

WidgetSpec widget_spec(WidgetLayer* w, int pi, int i, TkClass cls, const char* name, int height) {
  const WidgetGeometry geo = widget_geometry(w, pi, i);
  WidgetSpec s{};
  s.cls = cls;
  s.name = name;
  s.parent = w->widgetHandles[pi];
  s.x = geo.x;
  s.y = geo.y;
  s.width = geo.width;
  // In a form the height comes from the geometry and the caller's value is ignored.
  s.height = in_form(w, pi) ? geo.height : height;
  s.alignment = s.marginHeight = s.marginWidth = -1;
  s.render = w->renderFont == 1;  // texts for the toolkit are UTF-8 under a render table
  return s;
}

void finish_widget(WidgetLayer* w, int pi, int i, const WidgetSpec& spec, bool focus) {
  ToolkitHandle h = tk_create(w, spec);
  set_handle(w, i, h);
  // The layout advances by the height the toolkit really gave. If no widget was made, the wanted
  // height is used, with 0 in place of a negative one.
  qqSetWidgetPosition(w, pi, h ? tk_height(h) : (spec.height > 0 ? spec.height : 0), i);
  if (focus) qqSetFocus(w);
}

char* toolkit_label(WidgetLayer* w, const char* text) {
  char* out = nullptr;
  // Only a render font with another coding needs the way through 16-bit units; otherwise the bytes
  // are copied unchanged. The result is null when a conversion or the allocation fails.
  if (w->renderFont == 1 && w->coding != kUtf8) {
    std::uint16_t* units = qqGetUnicode(w, text, w->coding);
    out = units ? qqGetString(w, units, kUtf8) : nullptr;
    std::free(units);
  } else {
    const char* t = text ? text : "";
    out = static_cast<char*>(std::malloc(std::strlen(t) + 1));
    if (out) std::strcpy(out, t);
  }
  show_text(w, out, w->renderFont == 1 || w->coding == kUtf8);
  return out;
}

}  // namespace plk
