// How the process hands memory back to the system.
#pragma once

namespace lantern {

// Large buffers (decoded atlases, their uploads) come straight from the system and go back to it
// when freed, instead of staying in the allocator's heap once a first one was freed (glibc raises
// its threshold for that as it goes). Called once, at start, before any thread is started.
void returnLargeBuffersToSystem();

}  // namespace lantern
