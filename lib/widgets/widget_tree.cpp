// A dialog level: wgini opens it with its main window, wgfin shows it and runs the event loop
// until OK (or the window's close), then reads the fields back; callbacks may nest up to eight
// levels. Also the OK, Quit and Help entries, the resize handler and the keyboard focus.
#include <cstdlib>

#include "devices/device_table.hpp"
#include "generated/bodies/widgets.hpp"
#include "widgets/dialog_layer.hpp"
#include "widgets/widget_bmp.hpp"
#include "widgets/widget_kinds.hpp"
#include "widgets/widget_layer.hpp"
#include "widgets/widget_toolkit.hpp"
#include "widgets/widget_toolkit_dialogs.hpp"
#include "widgets/widget_toolkit_draw.hpp"
#include "windows/window_layer.hpp"

namespace plk {

namespace {

std::uint16_t* copy_units(const std::uint16_t* text) {
  const int n = qqGetItemLength(text);
  auto* p = static_cast<std::uint16_t*>(std::malloc((static_cast<std::size_t>(n) + 1) * sizeof(std::uint16_t)));
  if (p) qqCopyUnicode(p, text, n);
  return p;
}

void level_settings(WidgetLayer* w) {
  apply_widget_font(w);
  if (!w->sizeSet) {
    w->nextSizeW = 20 * w->charWidth;
    w->nextSizeH = w->lineHeight;
  }
  if (!w->posSet) w->nextPosX = w->nextPosY = 0;
  tk_screen_size(w, &w->screenWidth, &w->screenHeight);
  qqSetGaps(w);
  w->topPad = w->vGap;
  w->sidePad = static_cast<std::int16_t>(w->hGap / 2);
}

AreaData& main_of(WidgetLayer* w, int level) { return area_of(w, w->levelMain[level - 1] - 1); }

// Size and place the level's form from its contents (unless a size was given), and centre it.
void size_level(WidgetLayer* w, int level, bool pad) {
  AreaData& m = main_of(w, level);
  if (m.fixed != 0) return;
  if (pad) {
    w->extentW += w->sidePad;
    w->extentH += w->topPad;
  }
  LayoutRecord& r = m.cursor;
  if (w->centreLevel == 1) {
    r.originX = (w->screenWidth - w->extentW) / 2;
    r.originY = (w->screenHeight - w->extentH) / 2;
  }
  tk_place_form(w, w->widgetHandles[w->levelMain[level - 1] - 1], r.originX, r.originY, w->extentW, w->extentH);
}

void realise_level(WidgetLayer* w, int level) {
  tk_realise(w, level - 1);
  if (w->focusIndex != 0) tk_focus(w, w->widgetHandles[w->focusIndex]);
  w->realised = 1;
}

}  // namespace

// Opens a level; the toolkit starts with the first one. language 1: callbacks get values.
static int qqdini(G_PLAKOR* g, int layout, int language) {
  WidgetLayer* w = qqInitWidgets(g, "wgini");
  if (!w || qqCheckSpace(w, 1)) return -1;
  if (tree_open(w)) {
    if (w->nestLevel >= kMaxLevels) {
      qqShowError("Too many nested widgets", "wgini");
      return -1;
    }
    const int from = w->levelEnd[w->nestLevel - 1];
    qqFreeWidgets(w, from);
    w->widgetCount = from;
    ++w->nestLevel;
  } else if (w->finished) {
    qqFreeWidgets(w, 0);
    w->widgetCount = 0;
    w->nestLevel = 1;
    w->finished = 0;
  } else {
    w->nestLevel = 1;
  }
  const int L = w->nestLevel;
  w->byAddress = static_cast<std::uint8_t>(1 - language);
  AreaData area{};
  area.layout = static_cast<std::uint8_t>(layout == 1 ? kColumn : layout == 2 ? kRow : kForm);
  const int index = count_widget(w, -1, kMainWidget, area);
  WidgetEntry& m = w->widgetTable[index];
  m.parent = 0;
  AreaData& a = std::get<AreaData>(m.data);
  LayoutRecord* rec = &a.cursor;
  w->levelMain[L - 1] = index + 1;
  w->levelWidth[L - 1] = w->levelHeight[L - 1] = 0;
  start_toolkit(w);
  if (!w->titleSet) w->mainTitle[0] = 0;
  w->started = 1;
  if (w->helpText) {
    std::free(w->levelHelp[L - 1]);
    w->levelHelp[L - 1] = copy_units(w->helpText);
  }
  std::free(w->levelTitle[L - 1]);
  w->levelTitle[L - 1] = copy_units(w->mainTitle);
  if (w->posSet) {
    rec->originX = w->nextPosX;
    rec->originY = w->nextPosY;
  } else if (L > 1) {
    const LayoutRecord& outer = main_of(w, L - 1).cursor;
    rec->originX = outer.originX + 3 * w->extentW / 4;
    rec->originY = outer.originY + 2 * w->extentH / 3;
  }
  a.fixed = w->sizeSet;
  w->extentW = w->extentH = 0;
  w->centreLevel = w->centreOption;
  w->realised = 0;
  w->focusIndex = 0;
  level_settings(w);
  if (w->sizeSet && !w->mainScroll) rec->areaWidth = w->nextSizeW - 2 * w->sidePad;
  else rec->areaWidth = width_rule(w);
  if (a.layout != kForm) {
    rec->nextX = w->sidePad;
    rec->nextY = w->topPad;
  }
  char* title = qqGetString(w, w->mainTitle, field_coding(w->renderFont, w->coding));  // the window's title
  LevelSpec spec{L - 1, title ? title : "", rec->originX, rec->originY, -1, -1, false, w->closeMode == 1,
                 w->mainScroll == 1, 0, 0, 0};
  if (w->sizeSet && !w->mainScroll) {
    spec.width = w->nextSizeW;
    spec.height = w->nextSizeH;
    spec.fixed = w->mainFixed == 1;
  }
  if (w->mainScroll) {
    spec.scrollWidth = w->sizeSet ? w->nextSizeW : 2 * w->screenWidth / 3;
    spec.scrollHeight = w->sizeSet ? w->nextSizeH : 2 * w->screenHeight / 3;
  }
  // The picture behind the widgets, owned by the main entry until the level ends; a file that
  // cannot be read leaves the form without one (after the reader's message).
  if (w->backImageSet) {
    BmpPicture picture;
    if (qqLoadImage(w->backImageFile, &picture, "wgini"))
      spec.picture = tk_make_pixmap(w, picture.rgb.data(), picture.width, picture.height);
  }
  m.pixmap = spec.picture;
  m.ownsPixmap = spec.picture != 0;
  set_handle(w, index, tk_make_level(w, spec));
  std::free(title);
  w->levelDone[L - 1] = 0;
  return index + 1;
}

int wgini(G_PLAKOR* g, const char* copt) {
  const int layout = jwgind("VERT+HORI+FORM", 3, copt, "wgini");
  if (layout == 0) return -1;
  return qqdini(g, layout, g->ifront == FRONT_FORTRAN ? 0 : 1);
}

void wgfin(G_PLAKOR* g) {
  WidgetLayer* w = qqInitWidgets(g, "wgfin");
  if (!w || w->nestLevel < 1 || !tree_open(w)) return;  // no open level: nothing to show
  const int L = w->nestLevel;
  w->levelEnd[L - 1] = w->widgetCount;
  if (!w->realised) {
    size_level(w, L, true);
    realise_level(w, L);
  }
  if (main_of(w, L).fixed == 0 && w->mainFixed) tk_fix_shell_size(w, L - 1);
  w->posSet = w->sizeSet = 0;
  while (!w->levelDone[L - 1]) tk_wait_event(w);
  // The level is over: its draw widgets' windows are gone for the plot, and its shell is
  // destroyed (a process that shows many dialogs keeps no dead shells).
  for (int i = L > 1 ? w->levelEnd[L - 2] : 0; i < w->widgetCount; ++i) {
    if (kind_of(w->widgetTable[i]).plotWindow && w->widgetHandles[i]) {
      int code = 4, window = gwgxid(g, i + 1);
      qqwext(g, &code, &window);
    }
    w->widgetHandles[i] = nullptr;
  }
  w->nestLevel = w->nestLevel > 0 ? w->nestLevel - 1 : 0;
  tk_unrealise(w, L - 1);
  tk_sync(w);
  // The pictures of the level's widgets (and behind them) go with its window.
  for (int i = L > 1 ? w->levelEnd[L - 2] : 0; i < w->widgetCount; ++i) {
    WidgetEntry& e = w->widgetTable[i];
    if (e.ownsPixmap && e.pixmap) tk_free_pixmap(w, e.pixmap);
    e.ownsPixmap = 0;
    e.pixmap = 0;
  }
  tk_sync(w);
  w->posSet = w->sizeSet = w->marginSet = 0;
  w->realised = 1;  // the enclosing level (if any) is still shown
  if (w->nestLevel == 0) w->finished = 1;
}

void reawgt(G_PLAKOR* g) {
  WidgetLayer* w = qqInitWidgets(g, "reawgt");
  if (!w || w->nestLevel < 1 || !tree_open(w) || w->realised) return;
  const int L = w->nestLevel;
  size_level(w, L, main_of(w, L).layout != kForm);
  realise_level(w, L);
  tk_sync(w);
}

void doevnt(G_PLAKOR* g) {
  if (g->nlev > 0 && device_can(g, Ability::kInWindow)) qqwque(g);
  auto* w = static_cast<WidgetLayer*>(g->pwidly);
  if (w && w->started && tk_present()) tk_dispatch_pending(w);
}

void sendok(G_PLAKOR* g) {
  WidgetLayer* w = qqInitWidgets(g, "sendok");
  if (w && w->nestLevel >= 1 && tree_open(w)) qqOkayCB(w);
}

void sendmb(G_PLAKOR* g) { qqwmb2(g); }

void read_back(WidgetLayer* w) {
  for (int i = 0; i < w->widgetCount; ++i) {
    const WidgetEntry& e = w->widgetTable[i];
    if (e.level > w->nestLevel || !w->widgetHandles[i]) continue;
    if (auto take = kind_of(e).readBack) take(w, i);
  }
}

void qqOkayCB(WidgetLayer* w) {
  if (w->nestLevel < 1) return;
  read_back(w);
  w->levelDone[w->nestLevel - 1] = 1;
}

void qqQuitCB(WidgetLayer*) { std::exit(0); }

void qqResizeCB(WidgetLayer* w, int width, int height) {
  const int L = w->nestLevel;
  if (L < 1) return;
  if (w->levelWidth[L - 1] == 0 && w->levelHeight[L - 1] == 0) {
    w->levelWidth[L - 1] = width;
    w->levelHeight[L - 1] = height;
    return;
  }
  if (width == w->levelWidth[L - 1] && height == w->levelHeight[L - 1]) return;
  w->levelWidth[L - 1] = width;
  w->levelHeight[L - 1] = height;
  call_pair(w, w->levelMain[L - 1] - 1, width, height);
}

void on_level_gone(WidgetLayer* w, int level) {
  if (level < 0 || level >= kMaxLevels) return;
  w->levelDone[level] = 1;
  w->csrDone = 1;
}

void qqSetFocus(WidgetLayer* w) {
  if (w->focusIndex != 0) return;
  w->focusIndex = w->widgetCount - 1;
  if (w->realised) tk_focus(w, w->widgetHandles[w->focusIndex]);
}

}  // namespace plk
