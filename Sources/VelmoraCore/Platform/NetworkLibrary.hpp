// The process-wide set-up of the network library (libcurl). Its global
// set-up is not thread-safe, so each program runs it at the top of main,
// before any thread starts, instead of letting whichever thread sends first
// do it.
#pragma once

namespace velmora {

namespace NetworkLibrary {

// Sets libcurl up for the whole process; later calls do nothing. Call it
// before any thread of the program starts.
void initialize();

}  // namespace NetworkLibrary

}  // namespace velmora
