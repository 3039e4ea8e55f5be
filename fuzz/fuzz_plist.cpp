// Texture pack property lists.
#include <cstdint>
#include <string>

#include "render/texture_pack.h"

// Feeds the raw bytes, embedded NULs included, to the listing parser and ignores its error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    lantern::parsePackListing(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
