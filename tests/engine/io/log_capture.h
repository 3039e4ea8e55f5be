// Collects the log lines written while it lives (through the log's file sink).
#pragma once

#include <string>

#include "engine/io/temp_dir.h"
#include "lantern/log.h"

namespace lantern::testing {

class LogCapture {
public:
    LogCapture() { setLogFile(dir_ / "log.txt"); }
    ~LogCapture() { setLogFile(""); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return slurp(dir_ / "log.txt"); }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    TempDir dir_;
};

}  // namespace lantern::testing
