#include <string>
#include <vector>

#include "Platform/NetworkLibrary.hpp"
#include "VelmoraMCPMain.hpp"

int main(int argc, char** argv) {
    // Before any thread: the network library's global set-up is not thread-safe.
    velmora::NetworkLibrary::initialize();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return velmora::VelmoraMCPMain::run(arguments);
}
