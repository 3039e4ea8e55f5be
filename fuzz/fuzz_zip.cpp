// Zip archives and the key derivation from the joined key files.
#include <cstdint>
#include <vector>

#include "lantern/zip.h"
#include "persist/ZuvoUserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    lantern::ZipArchive zip;
    if (zip.openBytes(bytes, "fuzz")) {
        for (size_t i = 0; i < zip.entries().size(); ++i) zip.read(i);
    }
    ZuvoUserData::keyFromArchive(std::move(bytes));
    return 0;
}
