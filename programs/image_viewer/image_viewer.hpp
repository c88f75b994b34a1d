// The image viewer's run, shared by its command line and its dialog.
#pragma once
#include "common/utl_options.hpp"
#include "image_viewer/viewer_builds.hpp"

namespace viewer {

// Shows, converts, prints or describes opt->infile; 0 done, 1 after a message.
int ViewerRun(utl::UtlOptions* opt, const Build& build);
// Builds and runs the dialog.
void ViewerDialog(utl::UtlOptions* opt, const Build& build);

}  // namespace viewer
