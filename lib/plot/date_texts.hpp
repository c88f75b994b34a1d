// The date and time texts of the library clock.
#pragma once

namespace plk {

// The local date "dd.mm.yyyy" and time "hh:mm:ss" of the library clock, in buffers of the
// calling thread that every call overwrites.
const char* dddate();
const char* ddtime();

}  // namespace plk
