// The plot-file driver's batch flow and its two-pass replay.
#pragma once
#include "common/utl_options.hpp"

namespace drv {

// Replays or converts opt->infile on opt->devkey; 0 on success, 1 after a message.
int Plkdrv_X(utl::UtlOptions* opt);
// Measures the page (pass 1), opens the plot, replays (pass 2) and closes it; 0 on success.
int ProcessDrvFile(utl::UtlOptions* opt);
// The printing path of the device keyword PRT1: nothing on this platform.
int Plkgdi_X(utl::UtlOptions* opt);

// Builds and runs the dialog; returns when its window is closed.
int Plkdrv_W(utl::UtlOptions* opt);
// How many runs the dialog's OK has started.
int DialogRuns();

// Rewrites the library's PostScript file infile into outfile (scale, page range).
int ConvertPSFile(utl::UtlOptions* opt);

}  // namespace drv
