// One clone swap of a duplicate copy, timed; the helper of
// compare-clone-swap.sh, which times `cmp` of the same two files beside it.
//
//   --swap COPY KEPT   replaces COPY by a clone of KEPT through the duplicate
//                      action (checks, clone, byte comparison, metadata,
//                      swap, Trash) and prints the seconds it took
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "Clones/DuplicateAction.hpp"
#include "Trash/SystemTrashClient.hpp"

int main(int argc, char** argv) {
    using namespace velmora;
    if (argc != 4 || std::string(argv[1]) != "--swap") {
        std::cerr << "usage: CloneSwapBenchmark --swap COPY KEPT\n";
        return 64;
    }
    SystemTrashClient trash;
    DuplicateAction action(trash, DuplicateActionEnvironment::system());
    const auto start = std::chrono::steady_clock::now();
    try {
        const auto trashed = action.run(argv[2], argv[3], DuplicateMode::clone);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::cout << fmt::format("{:.3f}\n", took.count());
        std::cerr << "the copy went to " << trashed << "\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
