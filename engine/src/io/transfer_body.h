// A download's body as it arrives, shared by the libcurl and the browser transfers: kept in
// memory for a GET, written to "NAME.part" for a file, within a byte cap; at the end the whole
// and accepted file is renamed into place, anything else removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lantern/downloads.h"

namespace lantern::io {

class TransferBody {
public:
    // An empty path is a GET, its body kept in memory.
    TransferBody(std::string url, std::string path, uint64_t maxBytes, Downloads::Accept accept);
    ~TransferBody();  // an unfinished temporary is closed and removed
    TransferBody(const TransferBody&) = delete;
    TransferBody& operator=(const TransferBody&) = delete;

    // Creates "path.part" for a file; false with the reason when it cannot be made.
    bool open(std::string& why);
    // Takes the next bytes; false (the transfer is to stop) once over the cap or not written.
    bool append(const char* data, size_t n);
    // The result of a transfer that ended with this HTTP status and, where the transport itself
    // failed, its reason; failures are logged with the address.
    TransferResult finish(long status, const std::string& transportError);

private:
    void closeFile();

    std::string url_;
    std::string path_;
    std::string tempPath_;
    Downloads::Accept accept_;
    uint64_t maxBytes_ = 0;
    uint64_t received_ = 0;
    int fd_ = -1;
    bool tooLarge_ = false;
    bool writeFailed_ = false;
    bool finished_ = false;
    std::string body_;
};

}  // namespace lantern::io
