// The main function of a benchmark program that runs its own steps: a
// failure that ends the run (a temporary folder whose socket path is too
// long, an index that cannot be made) is said in one line on stderr, with the
// program's name, and the program exits with status 1 instead of dying on an
// uncaught exception.
#pragma once

#include <cstdio>
#include <exception>

namespace velmora::bench {

template <class Body>
int runReportingFailure(const char* program, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
}

}  // namespace velmora::bench
