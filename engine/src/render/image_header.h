// The pixel size an encoded image declares, read from its header before anything is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lantern {

struct DeclaredSize {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    uint32_t width = 0;
    uint32_t height = 0;
};

// PNG (IHDR) and JPEG (first start-of-frame marker); nullopt for other or truncated data, and
// for a PNG whose chunks do not all lie inside the data.
std::optional<DeclaredSize> declaredImageSize(const std::vector<uint8_t>& bytes);

}  // namespace lantern
