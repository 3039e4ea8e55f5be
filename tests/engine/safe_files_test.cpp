// Files from outside opened safely: no blocking on a FIFO, no following a planted link, no read
// over its cap, and the temporaries of an interrupted save cleared at start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/io/quick.h"
#include "engine/io/temp_dir.h"
#include "lantern/files.h"
#include "lantern/log.h"

using namespace lantern;
using lantern::testing::expectQuick;
using lantern::testing::slurp;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Checks that file reads, log writes and appends give up on FIFOs, symbolic links and oversized
// files instead of hanging or touching the wrong file. Each test works in its own TempDir, and
// calls that could hang run inside expectQuick. The last test checks which leftovers vanish once
// the writable folder has been set and asked for.
TEST(SafeFiles, ReadsRefuseFifosAndFilesOverTheCap) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    spit(dir / "big", std::string(1000, 'x'));
    // A plain open for reading on a FIFO waits for a writer, and none ever comes here.
    expectQuick([&] { EXPECT_FALSE(files::readAll(dir / "fifo")); });
    EXPECT_FALSE(files::readAll(dir / "big", 999));
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
    EXPECT_EQ(files::readAll(dir / "big", 1000)->size(), 1000u);
}

TEST(SafeFiles, LogsAndAppendsNeitherBlockOnFifosNorFollowLinks) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "log.txt").c_str(), 0644), 0);
    spit(dir / "target", "theirs");
    std::filesystem::create_symlink(dir / "target", dir / "analytics.log");
    expectQuick([&] {
        setLogFile(dir / "log.txt");
        logLine("test", "into nothing");
        setLogFile("");
        // Nobody reads from the FIFO, so a plain open for writing would wait as well.
        EXPECT_FALSE(files::appendLine(dir / "log.txt", "x"));
    });
    EXPECT_FALSE(files::appendLine(dir / "analytics.log", "screen SceneMenu"));
    setLogFile(dir / "analytics.log");
    logLine("test", "not through the link");
    setLogFile("");
    // The unchanged content proves that neither the append nor the log line went through the link.
    EXPECT_EQ(slurp(dir / "target"), "theirs");
    EXPECT_TRUE(files::appendLine(dir / "plain.log", "one"));
    EXPECT_TRUE(files::appendLine(dir / "plain.log", "two"));
    EXPECT_EQ(slurp(dir / "plain.log"), "one\ntwo\n");
}

TEST(SafeFiles, StaleTemporariesInTheWritableFolderGoAtStart) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    spit(dir / "data/tbbt.zip.tmp-Ab12Cd", "half an archive");
    spit(dir / "data/notes.tmp-kept", "not a temporary of ours");
    files::setWritablePath(dir / "data");
    files::writablePath();
    EXPECT_FALSE(std::filesystem::exists(dir / "data/tbbt.zip.tmp-Ab12Cd"));
    // Both names contain ".tmp-", so matching that part alone would delete this file too.
    EXPECT_TRUE(std::filesystem::exists(dir / "data/notes.tmp-kept"));
    files::setWritablePath("");
}

}  // namespace
