// One running program per writable folder: an advisory lock on a file in it, held while the
// lock object lives (and dropped by the system if the process dies).
#pragma once

#include <memory>
#include <string>

namespace lantern::io {

class FolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";
    enum class Outcome { Held, HeldByOther, Unavailable };

    // Held: this process holds it now. HeldByOther: another one does. Unavailable: no lock
    // could be made there (a read-only folder, a link in its place), logged.
    static Outcome take(const std::string& folder, std::unique_ptr<FolderLock>& out);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace lantern::io
