// The body of a transfer: the byte cap, the temporary file and its move into place.
#include "io/transfer_body.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "lantern/log.h"

namespace lantern::io {

// Gathers a transfer's bytes and decides whether they become a result. The order is open, append
// for each chunk, then finish: append only records why it stopped, and finish turns that into the
// error text. A file's bytes stay in the temporary until the status and the accept callback have
// passed, and the destructor removes it if finish was not reached.
TransferBody::TransferBody(std::string url, std::string path, uint64_t maxBytes, Downloads::Accept accept)
    : url_(std::move(url)), path_(std::move(path)), accept_(std::move(accept)), maxBytes_(maxBytes) {
    if (!path_.empty()) tempPath_ = path_ + ".part";
}

TransferBody::~TransferBody() {
    closeFile();
    if (!finished_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
}

bool TransferBody::open(std::string& why) {
    if (path_.empty()) return true;
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) return true;
    why = "cannot create " + tempPath_;
    tempPath_.clear();  // not ours to remove
    return false;
}

bool TransferBody::append(const char* data, size_t n) {
    // A chunk that would cross the cap is refused whole: with a cap of 100 and 90 received, 10
    // more bytes fit but 20 are not taken at all.
    if (received_ + n > maxBytes_) {
        tooLarge_ = true;
        return false;
    }
    received_ += n;
    if (path_.empty()) {
        body_.append(data, n);
        return true;
    }
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::write(fd_, data + done, n - done);
        if (w <= 0) {
            writeFailed_ = true;
            return false;
        }
        done += size_t(w);
    }
    return true;
}

TransferResult TransferBody::finish(long status, const std::string& transportError) {
    TransferResult r;
    r.status = status;
    // The reasons append recorded come first, since stopping the transfer over them may also
    // produce a transport error that would hide the cause.
    if (tooLarge_) r.error = "body larger than " + std::to_string(maxBytes_) + " bytes";
    else if (writeFailed_) r.error = "cannot write " + tempPath_;
    else if (!transportError.empty()) r.error = transportError;
    else if (status < 200 || status >= 300) r.error = "HTTP status " + std::to_string(status);
    r.ok = r.error.empty();
    // Closed before accept_ examines the file by its path and before it is renamed.
    closeFile();
    if (!path_.empty()) {
        if (r.ok && accept_ && !accept_(tempPath_, r.error)) r.ok = false;
        if (r.ok && std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
            r.ok = false;
            r.error = "cannot rename " + tempPath_;
        }
        if (!r.ok) ::unlink(tempPath_.c_str());
    } else if (r.ok) {
        r.body = std::move(body_);
    }
    finished_ = true;
    if (!r.ok) logLine("net", url_ + ": " + r.error);
    return r;
}

void TransferBody::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace lantern::io
