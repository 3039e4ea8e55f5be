// Log levels: the words, and which lines reach the file at each level shown.
#include <gtest/gtest.h>

#include "engine/io/log_capture.h"
#include "lantern/log.h"

namespace lantern {
namespace {

// Checks that level words parse only in their exact lower-case form, then that the file keeps info
// and error lines at every level shown while debug lines need the Debug level. The second test
// runs once per LevelCase, each time logging the same four lines into a fresh capture.
TEST(LogLevel, WordsAndNothingElse) {
    EXPECT_EQ(parseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(parseLogLevel("info"), LogLevel::Info);
    EXPECT_EQ(parseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(parseLogLevel("error"), LogLevel::Error);
    for (const char* bad : {"", "Debug", "warn", "3", "error "}) EXPECT_FALSE(parseLogLevel(bad)) << bad;
}

struct LevelCase {
    LogLevel shown;
    bool debugInFile, infoInFile;
};

class LogLevelFile : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LogLevelFile, DebugOnlyWhenShownInfoAlways) {
    // The level outlives the test, so it is put back at the end for whatever runs next.
    const LogLevel before = logLevel();
    setLogLevel(GetParam().shown);
    {
        testing::LogCapture log;
        logLine(LogLevel::Debug, "t", "a debug line");
        logLine(LogLevel::Info, "t", "an info line");
        // This line has no level to filter by, so it is expected in every case, even with only
        // errors shown.
        logLine("t", "a line without a level");
        logLine(LogLevel::Error, "t", "an error line");
        EXPECT_EQ(log.contains("t: a debug line"), GetParam().debugInFile);
        EXPECT_EQ(log.contains("t: an info line"), GetParam().infoInFile);
        EXPECT_TRUE(log.contains("t: a line without a level"));
        EXPECT_TRUE(log.contains("t: an error line"));
    }
    setLogLevel(before);
}

// Only the Debug row expects the debug line. At Warning and Error the info line still reaches the
// file although it ranks below the level shown.
INSTANTIATE_TEST_SUITE_P(Levels, LogLevelFile,
                         ::testing::Values(LevelCase{LogLevel::Debug, true, true},
                                           LevelCase{LogLevel::Info, false, true},
                                           LevelCase{LogLevel::Warning, false, true},
                                           LevelCase{LogLevel::Error, false, true}));

}  // namespace
}  // namespace lantern
