// Stand-in for the label text of contour lines (see the header).
#include "contours/label_text_standin.hpp"

namespace plk::contours {

double label_text_length(G_PLAKOR*, double) { return 0; }

void write_label_text(G_PLAKOR*, double, double, double, double) {}

}  // namespace plk::contours
