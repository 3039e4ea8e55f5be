// The software renderer for a backend that shows its frames elsewhere (the window's software
// presentation): the last finished frame is read in place, not copied as readPixels() does.
#pragma once

#include <memory>

#include "lantern/renderer.h"

namespace lantern {
namespace raster {
class BandPool;
}

class SoftwareFrames : public Renderer {
public:
    // Pixels of the last finished frame (in the options' byte order, rows top first), valid until
    // the next endFrame().
    virtual const Image& finishedFrame() const = 0;
};

// pool: the threads its bands run on (null: the process's own pool, started on first use).
std::unique_ptr<SoftwareFrames> createSoftwareFrames(Size logicalSize, float pixelsPerPoint,
                                                     const SoftwareRendererOptions& options,
                                                     raster::BandPool* pool = nullptr);

}  // namespace lantern
