// The draw widgets as the window layer and the cursor input reach them
// (windows/draw_widget_entry.hpp).
#include "widgets/dialog_layer.hpp"
#include "windows/draw_widget_entry.hpp"

namespace plk {

const DrawWidgetEntry kDrawWidgets{gwgxid, qqdsclop, qqdcu1};

}  // namespace plk
