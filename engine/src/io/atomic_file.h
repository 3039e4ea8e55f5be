// Whole-file replacement that never leaves a half-written file under the final name.
#pragma once

#include <cstddef>
#include <string>

namespace lantern::io {

// Writes data to a temporary file beside path, fsyncs it, renames it over path and fsyncs the
// folder. On failure the old file is untouched, the temporary is removed and error says why.
bool replaceFileAtomically(const std::string& path, const void* data, size_t size, std::string& error);

// The prefix of the temporaries replaceFileAtomically makes for path ("<path>.tmp-").
std::string temporaryPrefix(const std::string& path);

}  // namespace lantern::io
