// The store under faults: every step of a save failing in turn, unreadable and planted files,
// a file far too large, and the read-only look the script driver takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/io/log_capture.h"
#include "engine/io/quick.h"
#include "engine/io/temp_dir.h"
#include "io/fault_injection.h"
#include "lantern/store.h"

using lantern::Store;
using lantern::io::FileStep;
using lantern::testing::expectQuick;
using lantern::testing::LogCapture;
using lantern::testing::slurp;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Makes one step fail for the store file while it lives.
class Fault {
public:
    // The hook is global and there is one at a time, so two Faults must not overlap. It returns
    // the errno to report for the chosen step and 0 to let other steps go ahead; the path is
    // ignored, so the fault hits whichever file reaches that step.
    Fault(FileStep step, int error) {
        lantern::io::setFaultHook([step, error](FileStep s, const std::string&) { return s == step ? error : 0; });
    }
    ~Fault() { lantern::io::setFaultHook(nullptr); }
    // A copy would clear the hook when destroyed, ending the fault while the original still lives.
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;
};

TEST(StoreFaults, EachStepOfASaveFailingKeepsThePreviousStore) {
    // Covers the whole sequence of a save: create a temporary file, write, sync, close, then
    // rename it over the store. Until the rename succeeds, the old file has to stay as it was.
    const std::pair<FileStep, int> faults[] = {
        {FileStep::Create, ENOSPC}, {FileStep::Create, EROFS}, {FileStep::Write, ENOSPC},
        {FileStep::Sync, EIO},      {FileStep::Close, EIO},    {FileStep::Rename, EROFS},
    };
    for (const auto& [step, error] : faults) {
        SCOPED_TRACE(int(step));
        TempDir dir;
        const std::string path = dir / "store.dat";
        Store store(path);
        ASSERT_TRUE(store.setInt("UserXP", 5));
        const std::string before = slurp(path);
        {
            // The inner block sets how long the fault lasts, so the checks and the save after it
            // run with the hook removed.
            Fault fault(step, error);
            // Setting a value saves at once, so the failed save shows in the return value. The new
            // value 6 stays in memory although the file still holds 5.
            EXPECT_FALSE(store.setInt("UserXP", 6));
            EXPECT_FALSE(store.isSaved());
        }
        EXPECT_EQ(slurp(path), before);
        // A second Store reads the file afresh; asking the first one would give the 6 held in
        // memory.
        EXPECT_EQ(Store(path).getInt("UserXP", 0), 5);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"store.dat"});  // no temporary left
        // The next save, with the fault gone, writes what memory held.
        EXPECT_TRUE(store.setInt("LANGUAGE", 0));
        EXPECT_TRUE(store.isSaved());
        // The save was triggered by another key, so finding 6 here shows that a save writes all
        // values and not just the one that changed.
        EXPECT_EQ(Store(path).getInt("UserXP", 0), 6);
    }
}

TEST(StoreFaults, UnreadableStoreIsKeptAsideAndNeverOverwritten) {
    TempDir dir;
    const std::string path = dir / "store.dat";
    // The temporary Store is gone by the end of this statement, leaving a good file whose bytes
    // can be compared later.
    Store(path).setInt("UserXP", 42);
    const std::string saved = slurp(path);
    LogCapture log;
    {
        // The file itself is sound and only reading it fails, so its contents must not be treated
        // as lost. The store starts empty, and the old file is moved out of the way of the next
        // save.
        Fault fault(FileStep::Read, EACCES);
        Store store(path);
        EXPECT_EQ(store.getInt("UserXP", 0), 0);
    }
    EXPECT_TRUE(log.contains("kept as " + path + ".unreadable")) << log.text();
    Store fresh(path);
    EXPECT_TRUE(fresh.setInt("UserXP", 1));
    // The new save went to the freed path, so the set-aside copy still holds the bytes with the
    // value 42.
    EXPECT_EQ(slurp(path + ".unreadable"), saved);
}

TEST(StoreFaults, WhatIsNotARegularFileIsNeitherFollowedNorReplaced) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing; they get both
        // paths as arguments.
        void (*plant)(const std::string& path, const std::string& other);
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link",
         [](const std::string& p, const std::string& other) {
             Store(other).setInt("UserXP", 9);
             std::filesystem::create_symlink(other, p);
         }},
        {"folder", [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string path = dir / "store.dat", other = dir / "elsewhere.dat";
        c.plant(path, other);
        // symlink_status looks at the link itself. Following it would report the target's type and
        // hide a link that had been replaced by a regular file.
        const auto type = std::filesystem::symlink_status(path).type();
        const std::string otherBefore = slurp(other);
        Store store(path);  // returns at once: a FIFO is opened without blocking
        // In the link case the target holds 9, so getting the default 0 shows that the link was
        // not followed.
        EXPECT_EQ(store.getInt("UserXP", 0), 0);
        // The save has to be refused, since renaming a new file over the path would replace the
        // FIFO or the link.
        EXPECT_FALSE(store.setInt("UserXP", 1));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        EXPECT_EQ(slurp(other), otherBefore);
    }
}

TEST(StoreFaults, FileFarTooLargeIsSetAsideUnread) {
    TempDir dir;
    const std::string path = dir / "store.dat";
    spit(path, "lantern-store 1\n");
    // truncate extends the file without writing data, so it takes almost no disk space. The ll
    // suffix matters: 2 << 30 does not fit a 32-bit int.
    ASSERT_EQ(::truncate(path.c_str(), 2ll << 30), 0);  // 2 GiB, sparse
    // The size has to be checked before reading, as loading 2 GiB would take far too long and too
    // much memory.
    expectQuick([&] { EXPECT_EQ(Store(path).size(), 0u); });
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    EXPECT_TRUE(Store(path).setInt("UserXP", 1));
}

TEST(StoreFaults, ReadOnlyLookTouchesNothingAndSavesNothing) {
    TempDir dir;
    const std::string path = dir / "store.dat";
    spit(path, "not a store");
    // Looks like the leftover of an interrupted save. A read-only store must leave it alone, just
    // as it must not set the damaged main file aside.
    spit(path + ".tmp-abc123", "half");
    Store look(path, Store::Access::ReadOnly);
    EXPECT_EQ(look.size(), 0u);
    EXPECT_FALSE(look.setInt("UserXP", 1));
    // The exact listing would reveal a file that was renamed, removed or newly created.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"store.dat", "store.dat.tmp-abc123"}));
    EXPECT_EQ(slurp(path), "not a store");
}

}  // namespace

TEST(StoreFaults, SetAsideNamesNeverCollideAndTheNameIsKnown) {
    TempDir dir;
    const std::string path = dir / "store.dat";
    const std::string aside = path + ".corrupt";
    // Earlier set-asides up to 1000 (".corrupt", ".corrupt.1" ... ".corrupt.1000"), one missing.
    spit(aside, "kept 0");
    for (int n = 1; n <= 1000; ++n)
        if (n != 500) spit(aside + "." + std::to_string(n), "kept " + std::to_string(n));
    // The gap at 500 is used first, then the numbers go on past the end. Each pass sets the file
    // aside and so frees the path for the next one.
    for (const char* expected : {".corrupt.500", ".corrupt.1001", ".corrupt.1002"}) {
        spit(path, "broken again");
        Store store(path);
        EXPECT_EQ(store.setAsidePath(), path + expected);
        EXPECT_EQ(slurp(path + expected), "broken again");
    }
    EXPECT_EQ(slurp(aside), "kept 0");
    // Shows that no earlier copy was overwritten. Number 500 is left out because it now holds the
    // file set aside by the first pass above.
    for (int n = 1; n <= 1000; ++n) {
        if (n == 500) continue;
        ASSERT_EQ(slurp(aside + "." + std::to_string(n)), "kept " + std::to_string(n)) << n;
    }
    EXPECT_EQ(Store(path).setAsidePath(), "");  // nothing there now: nothing set aside
}
