// Asset search path, whole-file reads and atomic writes, and the writable folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/log_capture.h"
#include "engine/io/temp_dir.h"
#include "lantern/files.h"

namespace files = lantern::files;
using lantern::testing::LogCapture;
using lantern::testing::slurp;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied into old_ because a later setenv may invalidate the pointer that
        // getenv returns.
        const char* v = std::getenv(name);
        // Keeps an unset variable apart from one set to an empty string, which the destructor has
        // to restore differently.
        had_ = v != nullptr;
        if (v) old_ = v;
    }
    ~EnvGuard() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class FilesTest : public ::testing::Test {
protected:
    // both.ogg exists in both folders with different contents, so a read shows which folder
    // answered, while only2.ogg can be found in the second alone.
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "first/sfx");
        std::filesystem::create_directories(dir_ / "second/sfx");
        spit(dir_ / "first/sfx/both.ogg", "first");
        spit(dir_ / "second/sfx/both.ogg", "second");
        spit(dir_ / "second/sfx/only2.ogg", "only in second");
        // The second folder is given with a trailing slash to show that both spellings work.
        files::setSearchPaths({dir_ / "first", dir_ / "second/"});
    }
    void TearDown() override { files::setSearchPaths({}); }
    TempDir dir_;
};

TEST_F(FilesTest, FullPathFollowsTheSearchPathInOrder) {
    struct Case {
        std::string name;
        std::string expected;  // relative to the temp folder; "" = not found
    } cases[] = {
        {"sfx/both.ogg", "first/sfx/both.ogg"},
        {"sfx/only2.ogg", "second/sfx/only2.ogg"},
        {"sfx/nothing.ogg", ""},
        {"sfx", ""},  // folders are not files
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string expected = c.expected.empty() ? "" : dir_ / c.expected;
        std::string got = files::fullPath(c.name);
        // Removes a doubled slash that joining "second/" and the name may leave, so the comparison
        // is about the file and not the spelling.
        std::filesystem::path normal = std::filesystem::path(got).lexically_normal();
        EXPECT_EQ(got.empty() ? "" : normal.string(), expected) << c.name;
    }
}

TEST_F(FilesTest, AbsoluteNamesAreKeptWhenTheyExist) {
    std::string abs = dir_ / "second/sfx/only2.ogg";
    EXPECT_EQ(files::fullPath(abs), abs);
    // An absolute name that does not exist gives an empty string, just like a relative one.
    EXPECT_EQ(files::fullPath(dir_ / "second/sfx/none.ogg"), "");
}

TEST_F(FilesTest, ExistsSizeAndReadsResolveRelativeNames) {
    EXPECT_TRUE(files::exists("sfx/only2.ogg"));
    EXPECT_FALSE(files::exists("sfx/none.ogg"));
    EXPECT_EQ(files::size("sfx/only2.ogg"), 14u);
    // A missing file gives no value at all, so it cannot be confused with an empty file of size 0.
    EXPECT_EQ(files::size("sfx/none.ogg"), std::nullopt);
    EXPECT_EQ(files::readText("sfx/both.ogg"), "first");
    EXPECT_EQ(files::readAll("sfx/none.ogg"), std::nullopt);
}

TEST_F(FilesTest, WriteAllRoundTripsBinaryDataAndLeavesNoTemporary) {
    std::vector<uint8_t> data(70000);
    // Multiplying by 7 and cutting to a byte runs through all 256 values, zero included, so
    // handling the data as text would show up.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    std::string path = dir_ / "out.bin";
    ASSERT_TRUE(files::writeAll(path, data));
    EXPECT_EQ(files::readAll(path), data);
    // The length is given because the string would otherwise end at the zero byte: 5 + 1 + 4 = 10.
    // This write is also much shorter than the one before, so no old bytes may remain after it.
    ASSERT_TRUE(files::writeText(path, std::string("short\0text", 10)));
    EXPECT_EQ(slurp(path), std::string("short\0text", 10));
    // The whole listing is compared, so a leftover temporary file under any name would fail here.
    EXPECT_EQ(dir_.list(), (std::vector<std::string>{"first", "out.bin", "second"}));
}

TEST_F(FilesTest, FailedWritesReturnFalseLogAndKeepWhatWasThere) {
    // The folder has something in it, so its survival can be checked after the failed write.
    std::filesystem::create_directories(dir_ / "a-folder/inside");
    spit(dir_ / "plain-file", "keep");
    struct Case {
        std::string path;
    } cases[] = {
        {dir_ / "a-folder"},              // the target is a folder
        {dir_ / "no/such/folder/x.txt"},  // the parent does not exist
        {dir_ / "plain-file/x.txt"},      // the parent is a file
    };
    for (const auto& c : cases) {
        // One capture per case, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(files::writeText(c.path, "new")) << c.path;
        EXPECT_TRUE(log.contains("cannot write " + c.path)) << log.text();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a-folder/inside"));
    EXPECT_EQ(slurp(dir_ / "plain-file"), "keep");
    // No temporary file is left, and the missing parent "no" was not created on the way.
    EXPECT_EQ(dir_.list(), (std::vector<std::string>{"a-folder", "first", "plain-file", "second"}));
}

TEST(WritableFolder, DefaultFollowsXdgThenHome) {
    // Both guards are set up before the loop changes the variables, so the original values come
    // back when the test ends.
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        // An empty XDG_DATA_HOME counts as unset and falls back to HOME, and a trailing slash in
        // it is not doubled.
        std::string expected;
    } cases[] = {
        {"/x/data", "/home/kid", "/x/data/tarvo-klinik/"},
        {"/x/data/", "/home/kid", "/x/data/tarvo-klinik/"},
        {"", "/home/kid", "/home/kid/.local/share/tarvo-klinik/"},
        {nullptr, "/home/kid", "/home/kid/.local/share/tarvo-klinik/"},
    };
    for (const auto& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(files::defaultWritablePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(WritableFolder, IsCreatedWithParentsOnFirstUse) {
    TempDir dir;
    std::string wanted = dir / "deep/er/data";
    files::setWritablePath(wanted);
    // Setting the path creates nothing; the folder and its parents appear with the call to
    // writablePath() below, which also adds the final slash.
    EXPECT_FALSE(std::filesystem::exists(wanted));
    EXPECT_EQ(files::writablePath(), wanted + "/");
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    // The setting is shared by the whole process, so it is put back to the default for later
    // tests.
    files::setWritablePath("");
}

TEST(WritableFolder, UnsetMeansTheDefault) {
    TempDir dir;
    // Pointing the variable at the temporary folder keeps the default path, which gets created
    // below, out of the user's real data folder.
    EnvGuard xdg("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    files::setWritablePath("");
    EXPECT_EQ(files::writablePath(), dir / "tarvo-klinik/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "tarvo-klinik"));
    files::setWritablePath("");
}

}  // namespace
