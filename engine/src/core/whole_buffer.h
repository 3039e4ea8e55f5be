// A large buffer sized to be written whole (a decoded image): its memory asked for in huge pages
// where the system gives them on request (Linux's transparent huge pages in "madvise" or "always"
// mode), so filling a 4 MiB atlas costs two page faults instead of a thousand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lantern {

// buffer resized to bytes (new bytes zero, as resize gives them).
void resizeWholeBuffer(std::vector<uint8_t>& buffer, size_t bytes);

}  // namespace lantern
