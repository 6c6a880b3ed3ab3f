// Runs one call of the system's secret store in this process's session, for
// the keyring tests that give each case a bus and a keyring of its own:
//   secret-store-probe write    (the secret on standard input)
//   secret-store-probe read | remove | place
// It prints "ok", "none", "text:<secret>", the place's words, or the
// failure's number ("Keyring error <n>"), and exits 0 for ok; on standard
// error "answered in <n> ms": how long the store took to answer.
#include <chrono>
#include <iostream>
#include <iterator>
#include <string>

#include "Platform/SecretStore.hpp"

using velmora::SecretStore;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: secret-store-probe write|read|remove|place\n";
        return 2;
    }
    const std::string command = argv[1];
    std::string secret;
    if (command == "write") secret.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    const auto started = std::chrono::steady_clock::now();
    const auto answered = [&] {
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::cerr << "answered in " << took.count() << " ms\n";
    };
    const auto store = SecretStore::system();
    std::optional<SecretStore::Failure> failure;
    if (command == "write") {
        failure = store->write(secret);
        answered();
    } else if (command == "remove") {
        failure = store->remove();
        answered();
    } else if (command == "place") {
        const std::string place = store->placeName();
        answered();
        std::cout << place << "\n";
        return 0;
    } else if (command == "read") {
        const auto read = store->read();
        answered();
        if (const auto* text = std::get_if<std::optional<std::string>>(&read)) {
            std::cout << (*text ? "text:" + **text : std::string("none")) << "\n";
            return 0;
        }
        failure = std::get<SecretStore::Failure>(read);
    } else {
        std::cerr << "unknown command " << command << "\n";
        return 2;
    }
    if (failure) {
        std::cout << "Keyring error " << failure->code << "\n";
        return 1;
    }
    std::cout << "ok\n";
    return 0;
}
