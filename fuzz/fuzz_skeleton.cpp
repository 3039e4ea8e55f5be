// The skeleton's atlas and JSON: the input is the atlas text, a NUL byte, then the JSON text.
#include <cstdint>
#include <string>

#include "fx/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    std::string error;
    auto atlas = lantern::parseAtlas(input.substr(0, split), error);
    if (split == std::string::npos) return 0;
    lantern::parseSkeleton(input.substr(split + 1), atlas ? *atlas : lantern::AtlasData{}, error);
    return 0;
}
