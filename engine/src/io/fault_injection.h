// Test seam of the file layer: a hook may make chosen steps of a save or a read fail, so tests
// can play a full disk, a read-only folder or an unreadable file without needing either.
#pragma once

#include <functional>
#include <string>

namespace lantern::io {

enum class FileStep { Create, Write, Sync, Close, Rename, Read };

// Returns the errno the step fails with, or 0 to let it run. Unset in the game.
using FaultHook = std::function<int(FileStep step, const std::string& path)>;
void setFaultHook(FaultHook hook);
// 0, or the errno the hook chose for this step (errno is set to it too).
int injectedFault(FileStep step, const std::string& path);

}  // namespace lantern::io
