// The persistent key-value store: round trips, conversions, corrupt files and failed saves.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "engine/io/log_capture.h"
#include "engine/io/temp_dir.h"
#include "lantern/files.h"
#include "lantern/store.h"

using lantern::Store;
using lantern::testing::LogCapture;
using lantern::testing::slurp;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Each text serves both as a value and as a key, so the entries must stay distinct and must not
// look like "value 3". Several imitate lines that belong to the file format itself, which a reader
// splitting on line breaks would mistake for entries or for the end. The explicit length 10 keeps
// the nul byte and what follows it; a plain literal would stop at "nul".
const std::string kOddTexts[] = {
    "",
    "plain",
    "a=b=c",
    "line one\nline two\n",
    "\r\n\r\n",
    "\"quoted\" and 'single' \\back\\slash",
    "Mata sehat \xE2\x80\x94 \xF0\x9F\x91\x81 caf\xC3\xA9",
    std::string("nul\0inside", 10),
    "\xFF\xFE\x80 not utf-8",
    "s 3 5\nfake entry",
    "end 0 0000000000000000\n",
    "lantern-store 1\n",
    std::string(100000, 'x'),
};

// The first store is destroyed at the end of the inner block, so whatever the second one returns
// was read from the file.
TEST(Store, OddKeysAndTextsSurviveReopening) {
    TempDir dir;
    std::string path = dir / "store.dat";
    {
        Store store(path);
        for (size_t i = 0; i < std::size(kOddTexts); ++i) {
            ASSERT_TRUE(store.setText("value " + std::to_string(i), kOddTexts[i]));
            ASSERT_TRUE(store.setText(kOddTexts[i], "key " + std::to_string(i)));
        }
    }
    Store again(path);
    for (size_t i = 0; i < std::size(kOddTexts); ++i) {
        EXPECT_EQ(again.getText("value " + std::to_string(i), "?"), kOddTexts[i]) << i;
        EXPECT_EQ(again.getText(kOddTexts[i], "?"), "key " + std::to_string(i)) << i;
    }
    // 13 texts give 26 entries; a smaller number would mean that two keys had merged.
    EXPECT_EQ(again.size(), 2 * std::size(kOddTexts));
}

TEST(Store, TypedValuesSurviveReopening) {
    TempDir dir;
    std::string path = dir / "store.dat";
    const int ints[] = {0, 1, -1, 7, INT_MAX, INT_MIN};
    // The comparison below is exact, so the stored form must keep enough digits to give back the
    // same float. 16777217 has no float of its own and is already 16777216 here.
    const float floats[] = {0.0f, 0.1f, -3.5f, 1e-30f, 3.4e38f, 16777217.0f};
    {
        Store store(path);
        for (int v : ints) ASSERT_TRUE(store.setInt("i" + std::to_string(v), v));
        // The key uses the index because std::to_string prints six decimals: 1e-30f would become
        // "0.000000", the same key as 0.0f.
        for (size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(store.setFloat("f" + std::to_string(i), floats[i]));
        ASSERT_TRUE(store.setBool("yes", true));
        ASSERT_TRUE(store.setBool("no", false));
    }
    Store again(path);
    // 42 is in neither list, so a lost entry cannot pass by way of the default. The bools below
    // use the opposite value as default for the same reason.
    for (int v : ints) EXPECT_EQ(again.getInt("i" + std::to_string(v), 42), v);
    for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(again.getFloat("f" + std::to_string(i), 42), floats[i]);
    EXPECT_TRUE(again.getBool("yes", false));
    EXPECT_FALSE(again.getBool("no", true));
}

TEST(Store, GettersConvertOrFallBackToTheDefault) {
    TempDir dir;
    Store store(dir / "store.dat");
    store.setText("number", "12");
    store.setText("word", "abc");
    store.setText("true text", "true");
    store.setInt("three", 3);
    store.setFloat("half", 2.5f);
    store.setBool("on", true);
    // One row gives the expected result of all three getters for one key. Text is parsed on
    // reading: "12" gives 12 and 12.0, "true" gives 1 and 1.0, while "abc" gives each getter's
    // default. A float read as an int loses its fraction, 2.5 becoming 2.
    struct Case {
        std::string key;
        int asInt;      // default 99
        bool asBool;    // default false
        float asFloat;  // default -1
    } cases[] = {
        {"number", 12, false, 12.0f},  {"word", 99, false, -1.0f}, {"true text", 1, true, 1.0f},
        {"three", 3, true, 3.0f},      {"half", 2, true, 2.5f},    {"on", 1, true, 1.0f},
        {"missing", 99, false, -1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.getInt(c.key, 99), c.asInt) << c.key;
        EXPECT_EQ(store.getBool(c.key, false), c.asBool) << c.key;
        EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat) << c.key;
    }
    // The "missing" row expects false with a default of false; only a default of true shows that
    // the default itself comes back.
    EXPECT_TRUE(store.getBool("missing", true));
    EXPECT_EQ(store.getText("missing", "def"), "def");
    EXPECT_EQ(store.getText("three"), "3");
}

TEST(Store, RemoveAndHasPersist) {
    TempDir dir;
    std::string path = dir / "store.dat";
    Store store(path);
    store.setInt("keep", 1);
    store.setInt("drop", 2);
    EXPECT_TRUE(store.has("drop"));
    EXPECT_TRUE(store.remove("drop"));
    // Removing an absent key also counts as success, so the result does not tell whether anything
    // was there.
    EXPECT_TRUE(store.remove("never there"));
    EXPECT_FALSE(store.has("drop"));
    // The first store is still open here, so the changes must have reached the file by the time
    // each call returned.
    Store again(path);
    EXPECT_EQ(again.keys(), std::vector<std::string>{"keep"});
}

TEST(Store, EveryTruncationOfAFileIsRejected) {
    // The line breaks and the "=" inside a key and a value make some of the cuts below fall within
    // an entry, at places that look like the end of a line.
    Store::Map values{{"a", {Store::Type::Int, "1"}}, {"b\nc", {Store::Type::Text, "x=y\n"}}};
    std::string text = Store::serialize(values);
    Store::Map back;
    ASSERT_TRUE(Store::parse(text, back));
    EXPECT_EQ(back, values);
    // The longest prefix lacks just the last byte, and even that one must be refused.
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(Store::parse(text.substr(0, n), back)) << "cut at " << n;
    }
    // A changed byte anywhere in the body breaks the checksum or the structure.
    for (size_t i = 0; i < text.find("end "); ++i) {
        std::string damaged = text;
        // Flipping the lowest bit turns '1' into '0', still a good digit, so such damage shows
        // only in the checksum.
        damaged[i] ^= 0x01;
        EXPECT_FALSE(Store::parse(damaged, back)) << "byte " << i;
    }
}

TEST(Store, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::string valid = Store::serialize({{"UserXP", {Store::Type::Int, "7"}}});
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", "this is not a store\n"},
        {"empty", ""},
        {"truncated", valid.substr(0, valid.size() - 5)},
        {"json", "{\"UserXP\": 7}"},
        {"changed value",
         [&] {
             std::string s = valid;
             s[s.find('7')] = '8';
             return s;
         }()},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so a ".corrupt" file from an earlier one cannot satisfy
        // the checks.
        TempDir dir;
        std::string path = dir / "store.dat";
        spit(path, c.bytes);
        // The capture must exist before the store, because the file is read and the complaint
        // logged during construction.
        LogCapture log;
        Store store(path);
        EXPECT_EQ(store.size(), 0u) << c.what;
        EXPECT_EQ(store.getInt("UserXP", -1), -1) << c.what;
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt")) << c.what;
        EXPECT_EQ(slurp(path + ".corrupt"), c.bytes) << c.what;
        // The bad file is moved rather than copied: nothing is at the path until the next save.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
        EXPECT_TRUE(log.contains("store: unreadable store file " + path)) << c.what << ": " << log.text();
        // The store works again from there.
        ASSERT_TRUE(store.setInt("UserXP", 1));
        EXPECT_EQ(Store(path).getInt("UserXP", 0), 1) << c.what;
    }
}

TEST(Store, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    TempDir dir;
    LogCapture log;
    Store store(dir / "store.dat");
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.text(), "");
    // Opening alone writes nothing; the file first appears with a save.
    EXPECT_TRUE(dir.list().empty());
}

TEST(Store, SaveToAnUnwritablePlaceReportsFailure) {
    TempDir dir;
    std::filesystem::create_directories(dir / "store.dat/inside");
    spit(dir / "file", "x");
    // Three ways to fail: the target is a folder with something in it, the parent is a regular
    // file, and the parent does not exist.
    for (const std::string& path : {dir / "store.dat", dir / "file/store.dat", dir / "missing/store.dat"}) {
        LogCapture log;
        Store store(path);
        EXPECT_FALSE(store.setInt("n", 1)) << path;
        EXPECT_FALSE(store.flush()) << path;
        EXPECT_TRUE(log.contains("store: cannot save " + path)) << log.text();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "store.dat/inside"));
    // The failed saves left no temporary, did not create "missing" and did not move the folder
    // aside.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"file", "store.dat"}));
}

// A file size limit makes the write itself fail, even for root, with an old file in place.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so keep the object's life short. Passing it raises
    // SIGXFSZ, which ends the process by default; with the signal ignored, the write returns an
    // error instead. The signal is therefore ignored before the limit drops.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard
        // limit again, and the destructor would fail to restore it.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the low limit is never in force with the old signal
        // action.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(Store, FailedSaveKeepsTheOldFileAndRemovesTheTemporary) {
    TempDir dir;
    std::string path = dir / "store.dat";
    Store store(path);
    ASSERT_TRUE(store.setText("name", "Ali"));
    std::string before = slurp(path);
    {
        // The first save fits into 4096 bytes and the 20000 byte value does not. The block ends
        // before the later save, which needs the old limit.
        FileSizeLimit limit(4096);
        LogCapture log;
        EXPECT_FALSE(store.setText("big", std::string(20000, 'b')));
        EXPECT_TRUE(log.contains("store: cannot save " + path)) << log.text();
    }
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"store.dat"});
    EXPECT_EQ(Store(path).getText("big", "none"), "none");
    // Memory still holds the value, and the next save writes it.
    EXPECT_EQ(store.getText("big").size(), 20000u);
    // The value equals the one in memory, yet it must still be written, since the file lacks it.
    EXPECT_TRUE(store.setText("big", std::string(20000, 'b')));
    EXPECT_EQ(Store(path).getText("big").size(), 20000u);
}

TEST(Store, TemporariesLeftByAKilledProcessAreRemovedOnOpen) {
    TempDir dir;
    std::string path = dir / "store.dat";
    Store(path).setInt("n", 5);
    spit(path + ".tmp-abc123", "half a sav");
    // This name does not begin with the store's own file name, so the cleanup must leave it alone.
    spit(dir / "other.tmp-x", "not ours");
    Store store(path);
    EXPECT_EQ(store.getInt("n", 0), 5);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"other.tmp-x", "store.dat"}));
}

TEST(Store, SharedStoreLivesInTheWritableFolder) {
    TempDir dir;
    // The folder is set before the first call of shared() in this test, as the path checked below
    // derives from it.
    lantern::files::setWritablePath(dir / "data");
    Store& store = Store::shared();
    EXPECT_EQ(store.filePath(), dir / "data/store.dat");
    EXPECT_EQ(&store, &Store::shared());
    ASSERT_TRUE(store.setBool("MUSIC", false));
    EXPECT_FALSE(Store(dir / "data/store.dat").getBool("MUSIC", true));
    // The setting belongs to no object here and would otherwise still name this test's folder in
    // later tests.
    lantern::files::setWritablePath("");
}

}  // namespace
