// Helper of the store kill test: saves version after version of one value until it is killed,
// printing "ready" once the store is open, then each version number once its save has returned.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/io/store_version.h"
#include "lantern/store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    lantern::Store store(argv[1]);
    // Start-up time varies (sanitizers); the test counts its random delay from here.
    if (::write(STDOUT_FILENO, "ready\n", 6) != 6) return 1;
    if (!store.has("fixed") && !store.setText("fixed", "written once\nby the first run")) return 1;
    long i = 0;
    if (auto last = lantern::testing::checkVersion(store.getText("v"))) i = *last;
    // Bounded so a writer that is never killed still ends.
    for (long end = i + 1000000; ++i < end;) {
        if (!store.setText("v", lantern::testing::makeVersion(i))) return 1;
        std::string line = std::to_string(i) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return 0;
}
