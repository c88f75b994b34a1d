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

// Rewrites the library's PostScript file infile into outfile (scale, page range).
int ConvertPSFile(utl::UtlOptions* opt);

}  // namespace drv
