// Encoded images through the engine's decode path (header check, then SDL2_image).
#include <cstdint>
#include <vector>

#include "lantern/image.h"

// SDL keeps its error text in a buffer it allocates on the first error and keeps for good; one
// failed decode here makes that happen before the leak checks of the runs start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::vector<uint8_t> broken = {0xFF, 0xD8, 0xFF, 0xC9, 0x00, 0x02, 0xFF, 0xD9};
    lantern::decodeImage(broken, "fuzz warm-up");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lantern::decodeImage(std::vector<uint8_t>(data, data + size), "fuzz");
    return 0;
}
