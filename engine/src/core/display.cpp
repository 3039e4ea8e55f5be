/*
 * Holds one process-wide scale, initially 1; setting zero, a negative or NaN restores 1.
 */
#include "lantern/display.h"

namespace lantern {
namespace {
float contentScale = 1.0f;
}

float contentScaleFactor() { return contentScale; }
void setContentScaleFactor(float scale) { contentScale = scale > 0 ? scale : 1.0f; }

}  // namespace lantern
