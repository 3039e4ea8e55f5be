// Process-wide display facts that image loading needs before any scene runs.
#pragma once

namespace lantern {

// Texture pixels per design point: 1 for the full art set, 0.5 for the half-resolution one.
float contentScaleFactor();
void setContentScaleFactor(float scale);

}  // namespace lantern
