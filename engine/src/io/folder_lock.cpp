// The folder lock: flock on "instance.lock", never through a link, never blocking.
#include "io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lantern/log.h"

namespace lantern::io {

// Opens or creates the lock file in the folder and tries a non-blocking exclusive flock on it. On
// success the descriptor passes to a new FolderLock, whose destructor closes it and so ends the
// lock; on failure out stays empty.
FolderLock::Outcome FolderLock::take(const std::string& folder, std::unique_ptr<FolderLock>& out) {
    out.reset();
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        logLine("files", "no instance lock at " + path + ": " + std::strerror(errno));
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno, because the value is still compared and
        // logged below.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldByOther;
        logLine("files", "no instance lock at " + path + ": " + std::strerror(error));
        return Outcome::Unavailable;
    }
    out.reset(new FolderLock(fd));
    return Outcome::Held;
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace lantern::io
