// Regular-file reads and appends with O_NOFOLLOW / O_NONBLOCK and a size check before allocating.
#include "io/safe_open.h"

#include "io/fault_injection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lantern::io {
namespace {

// Turns a path into the bytes of a regular file or into a descriptor for appending. Both functions
// open with O_NONBLOCK, examine the descriptor with fstat, and only then switch it to blocking
// mode. Because the check is made on the descriptor and not on the path, it holds for the file
// that is then read or written, even if the path is replaced meanwhile.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Clears O_NONBLOCK once the file is known to be regular, so reads and writes behave normally.
bool makeBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

ReadResult readRegularFile(const std::string& path, const ReadLimits& limits) {
    ReadResult out;
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (limits.followSymlinks ? 0 : O_NOFOLLOW);
    int fd = injectedFault(FileStep::Read, path) ? -1 : ::open(path.c_str(), flags);
    if (fd < 0) {
        out.failure = errno == ENOENT  ? ReadFailure::Missing
                      : errno == ELOOP ? ReadFailure::NotRegular
                                       : ReadFailure::Unreadable;
        out.why = errno == ELOOP ? path + " is a symbolic link" : errnoText("cannot open " + path);
        return out;
    }
    // Failures after the open leave through here, so the descriptor is closed once and no data is
    // returned. Callers build the errno text as an argument, which is evaluated before close can
    // change errno.
    auto fail = [&](ReadFailure f, std::string why) {
        ::close(fd);
        out.data.reset();
        out.failure = f;
        out.why = std::move(why);
        return out;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(ReadFailure::Unreadable, errnoText("cannot examine " + path));
    if (!S_ISREG(st.st_mode)) return fail(ReadFailure::NotRegular, path + " is not a regular file");
    const auto size = static_cast<uint64_t>(st.st_size);
    // A maxBytes of 0 means no limit; a file of exactly maxBytes bytes is accepted.
    if (limits.maxBytes && size > limits.maxBytes) {
        return fail(ReadFailure::TooLarge,
                    path + " holds " + std::to_string(size) + " bytes, more than " + std::to_string(limits.maxBytes));
    }
    if (!makeBlocking(fd)) return fail(ReadFailure::Unreadable, errnoText("cannot read " + path));
    std::vector<uint8_t> data(size);
    size_t got = 0;
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        // A signal arrived before any byte was read: got is unchanged, so the same read is
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(ReadFailure::Unreadable, errnoText("cannot read " + path));
        if (n == 0) break;  // shrank while being read
        got += static_cast<size_t>(n);
    }
    data.resize(got);  // what grows meanwhile is not read: the allocation stays the checked size
    ::close(fd);
    out.data = std::move(data);
    return out;
}

int openForAppend(const std::string& path, std::string& why) {
    // With O_NONBLOCK, opening a FIFO that has no reader fails with ENXIO; one that has a reader
    // opens, and the S_ISREG test below refuses it.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ELOOP   ? path + " is a symbolic link"
              : errno == ENXIO ? path + " is a FIFO"
                               : errnoText("cannot open " + path);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !makeBlocking(fd)) {
        why = path + " is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace lantern::io
