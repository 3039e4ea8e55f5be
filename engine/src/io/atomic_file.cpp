// Atomic whole-file replacement on POSIX: temporary file, fsync, rename, fsync of the folder.
#include "io/atomic_file.h"

#include "io/fault_injection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace lantern::io {
namespace {

// Reads errno, so it has to be called before any other system call can change it.
std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// write may accept fewer bytes than asked, so this loops over the rest. Of 100 bytes with 60
// taken, the next call starts at byte 60 with 40 left. A call interrupted by a signal is repeated.
bool writeFully(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

std::string temporaryPrefix(const std::string& path) { return path + ".tmp-"; }

bool replaceFileAtomically(const std::string& path, const void* data, size_t size, std::string& error) {
    // mkstemp replaces the six X characters in place, so the name goes into a writable,
    // null-terminated buffer. The temporary lies in the same folder as path because rename cannot
    // cross file systems.
    std::string pattern = temporaryPrefix(path) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = injectedFault(FileStep::Create, path) ? -1 : ::mkstemp(name.data());
    if (fd < 0) {
        error = errnoText("cannot create temporary file");
        return false;
    }
    auto fail = [&](const char* what) {
        // The message is built first, since close and unlink may overwrite errno.
        error = errnoText(what);
        if (fd >= 0) ::close(fd);
        ::unlink(name.data());
        return false;
    };
    // mkstemp makes the file private; saved state is an ordinary user file.
    if (::fchmod(fd, 0644) != 0) return fail("cannot set permissions");
    if (injectedFault(FileStep::Write, path) || !writeFully(fd, static_cast<const char*>(data), size))
        return fail("cannot write");
    // The data must reach the disk before the rename. Otherwise a power failure could leave the
    // new name pointing at incomplete contents.
    if (injectedFault(FileStep::Sync, path) || ::fsync(fd) != 0) return fail("cannot sync");
    int closed = ::close(fd);
    // The descriptor is gone whether or not close succeeded. Setting -1 keeps fail from closing a
    // number that another thread may have been given since.
    fd = -1;
    if (closed != 0 || injectedFault(FileStep::Close, path)) return fail("cannot close");
    if (injectedFault(FileStep::Rename, path) || ::rename(name.data(), path.c_str()) != 0)
        return fail("cannot rename over the old file");

    // Without syncing the folder the rename itself may be lost on power failure.
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A path without a folder part lies in the current directory. A failure from here on is not
    // reported, because the new file is already in place under its final name.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace lantern::io
