// The store file: whatever parses must survive a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lantern/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lantern::Store::Map values;
    if (!lantern::Store::parse(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    lantern::Store::Map again;
    if (!lantern::Store::parse(lantern::Store::serialize(values), again) || again != values) std::abort();
    return 0;
}
