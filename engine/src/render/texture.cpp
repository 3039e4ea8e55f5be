// File textures whose CPU pixels a backend may release and that read them again when asked.
#include "lantern/log.h"
#include "lantern/renderer.h"

namespace lantern {

std::shared_ptr<Texture> Texture::fromFile(Image image, std::string path) {
    auto texture = std::make_shared<Texture>(std::move(image), std::move(path));
    texture->fromFile_ = true;
    return texture;
}

const Image& Texture::image() const {
    if (released_) {
        released_ = false;
        Image again = loadImageFile(source_);  // logs a file gone meanwhile
        if (again.width == width_ && again.height == height_) image_ = std::move(again);
        else if (!again.empty()) logLine("texture", source_ + " changed size since it was loaded; not drawn");
    }
    return image_;
}

void Texture::releasePixels() const {
    if (!fromFile_ || image_.empty()) return;
    image_ = Image();
    released_ = true;
}

}  // namespace lantern
