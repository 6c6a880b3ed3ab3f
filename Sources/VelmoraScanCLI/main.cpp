/*
 * Passes the arguments after the program name to VelmoraScanCLI::run and exits with its status.
 */
#include <string>
#include <vector>

#include "VelmoraScanCLI.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return velmora::VelmoraScanCLI::run(arguments);
}
