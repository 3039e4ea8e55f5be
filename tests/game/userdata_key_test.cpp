// Deriving the store's key text from the two key files, and every way they can be unusable.
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "persist_fixture.h"

namespace {

// 64-bit FNV-1a, used to pin a whole key in one number. The loop variable is unsigned because a
// signed char of 128 or more would be sign-extended and change the upper bits; the multiplication
// wraps by design. Empty input returns the starting value.
uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// A file that cannot be opened reads as an empty string, so a comparison with the expected bytes
// fails without an exception.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first and replaces existing content. The stream is a temporary, so
// the bytes are flushed and the file closed by the end of the statement.
void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Entry {
    std::string name;
    std::string data;
};

// A stored (uncompressed) zip archive of these entries, as bytes.
std::string zipOf(const std::vector<Entry>& entries, const std::string& scratch) {
    // The archive is built at the scratch path because libzip writes to a file here; the bytes are
    // read back and the scratch file removed, so the same path can serve again.
    int error = 0;
    zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    if (!z) return {};
    for (const auto& e : entries) {
        // The final 0 means libzip neither copies nor frees the buffer. It reads the data when the
        // archive is closed, so the entries must stay alive until zip_close().
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // libzip writes the archive at this point, so reading the scratch file any earlier would miss
    // the entries.
    EXPECT_EQ(zip_close(z), 0);
    std::string bytes = readFile(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

// Bytes run 3, 10, 17 and so on, wrapping from 255 at index 36 to 6 at index 37. Since 7 and 256
// share no factor, no value repeats within the first 256, so a shifted or reordered copy cannot
// match. Values above 127 and a zero byte occur too in longer patterns.
std::string patternBytes(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>((i * 7 + 3) % 256);
    return s;
}

class KeyFilesTest : public PersistFixture {
protected:
    std::string first() const { return assetsDir() + "/" + ZuvoUserData::kKeyFileFirst; }
    std::string second() const { return assetsDir() + "/" + ZuvoUserData::kKeyFileSecond; }

    // Splits the archive's bytes into the two key files at `cut` (default: the middle).
    void shipArchive(const std::string& bytes, size_t cut = std::string::npos) {
        // npos stands for the middle. Empty input gives a cut of 0 and still creates both files,
        // each empty.
        if (cut == std::string::npos) cut = bytes.size() / 2;
        writeFile(first(), bytes.substr(0, cut));
        writeFile(second(), bytes.substr(cut));
    }

    // Both entries are longer than the key needs, 128 bytes where 100 are used and 8 where 3 are
    // used, so a key built from whole entries would be noticed.
    std::string goodArchive() {
        return zipOf({{"k1.dat", patternBytes(128)}, {"k2.dat", "XYZ12345"}}, root_ + "/scratch.zip");
    }
};

TEST_F(KeyFilesTest, DerivedKeyIsPinned) {
    shipArchive(goodArchive());
    ZuvoUserData::init();
    const std::string& key = ZuvoUserData::keyText();
    // 103 is 3 bytes from the second entry followed by 100 from the first.
    ASSERT_EQ(key.size(), 103u);
    EXPECT_EQ(key.substr(0, 3), "XYZ");
    EXPECT_EQ(key.substr(3), patternBytes(100));
    EXPECT_EQ(fnv1a(key), 0xc4a7a32234871930ull);
}

TEST_F(KeyFilesTest, JoinedArchiveIsWrittenToTheWritableFolderAtEveryStart) {
    const std::string archive = goodArchive();
    // An uneven cut after 10 bytes shows that the join does not depend on the halves being equal.
    shipArchive(archive, 10);
    const std::string joined = dataDir() + ZuvoUserData::kJoinedArchive;
    ZuvoUserData::init();
    EXPECT_EQ(readFile(joined), archive);
    // Different content left by an earlier run must be overwritten by the next init.
    writeFile(joined, "stale");
    ZuvoUserData::init();
    EXPECT_EQ(readFile(joined), archive);
    EXPECT_EQ(ZuvoUserData::keyText().size(), 103u);
    // Already the same bytes: left in place, not replaced by a new file.
    struct stat before {};
    ASSERT_EQ(::stat(joined.c_str(), &before), 0);
    ZuvoUserData::init();
    struct stat after {};
    ASSERT_EQ(::stat(joined.c_str(), &after), 0);
    // Replacing the file through a rename would give it another inode number, even with identical
    // bytes.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(readFile(joined), archive);
}

TEST_F(KeyFilesTest, StoredKeyIsTheSameAtEveryStartWithEitherKey) {
    // Runs without key files first, because the files shipped in the second pass would otherwise
    // still be there for the fallback case.
    for (bool withFiles : {false, true}) {
        SCOPED_TRACE(withFiles ? "derived key" : "fallback key");
        if (withFiles) shipArchive(goodArchive());
        restart();
        const auto once = ZuvoUserData::_EncryptString("bLang", true);
        restart();
        EXPECT_EQ(ZuvoUserData::_EncryptString("bLang", true), once);
    }
}

TEST_F(KeyFilesTest, UnusableKeyFilesGiveTheFallbackKey) {
    // Each case holds a function that runs later, after the loop has emptied the assets folder.
    // The truncated case keeps 150 bytes, which ends inside the first entry: its 30-byte header,
    // 6-byte name and 128 data bytes alone take 164, and the central directory at the end is lost.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no files", [] {}},
        {"first file only", [&] { writeFile(first(), goodArchive()); }},
        {"second file only", [&] { writeFile(second(), goodArchive()); }},
        {"garbage", [&] { shipArchive(std::string(300, 'z')); }},
        {"halves swapped",
         [&] {
             // All the bytes are present but joined in the wrong order, so presence of both files
             // is not enough.
             const std::string a = goodArchive();
             writeFile(first(), a.substr(a.size() / 2));
             writeFile(second(), a.substr(0, a.size() / 2));
         }},
        {"truncated", [&] { shipArchive(goodArchive().substr(0, 150)); }},
        {"empty files", [&] { shipArchive(""); }},
        {"one entry",
         [&] {
             shipArchive(zipOf({{"k1.dat", patternBytes(128)}}, root_ + "/s.zip"));
         }},
        {"first entry too short",
         [&] {
             // 99 bytes is one short of the 100 the key takes, while the second entry has exactly
             // enough, so the first entry alone decides this case.
             shipArchive(zipOf({{"k1.dat", patternBytes(99)}, {"k2.dat", "XYZ"}}, root_ + "/s.zip"));
         }},
        {"second entry too short",
         [&] {
             // The mirror case: the first entry is just long enough and the second has 2 of the 3
             // bytes needed.
             shipArchive(zipOf({{"k1.dat", patternBytes(100)}, {"k2.dat", "XY"}}, root_ + "/s.zip"));
         }},
    };
    for (const auto& [label, ship] : cases) {
        SCOPED_TRACE(label);
        // Without this the files of the previous case would remain, and "second file only" would
        // in fact find both.
        std::filesystem::remove_all(assetsDir());
        std::filesystem::create_directories(assetsDir());
        lantern::files::setWritablePath(dataDir());
        ship();
        // The key text is static and outlives a case, so it is reset before init; otherwise an
        // earlier result could pass for this one.
        ZuvoUserData::setKeyText("");
        ZuvoUserData::init();
        EXPECT_EQ(ZuvoUserData::keyText(), ZuvoUserData::kDefaultFallbackKey);
    }
}

TEST_F(KeyFilesTest, ExactMinimumEntriesAreEnough) {
    // The accepted side of the limits that the two "too short" cases miss by one byte each.
    shipArchive(zipOf({{"k1.dat", patternBytes(100)}, {"k2.dat", "XYZ"}}, root_ + "/s.zip"));
    ZuvoUserData::init();
    EXPECT_EQ(ZuvoUserData::keyText(), "XYZ" + patternBytes(100));
}

TEST_F(KeyFilesTest, DefaultFallbackKeyIsOnePhraseTwiceInLowercase) {
    const std::string key = ZuvoUserData::kDefaultFallbackKey;
    // 122 is twice 61, the length of the phrase.
    ASSERT_EQ(key.size(), 122u);
    EXPECT_EQ(key.substr(0, 61), key.substr(61));
    for (char c : key) EXPECT_TRUE(c >= 'a' && c <= 'z') << c;
}

TEST_F(KeyFilesTest, FallbackKeyIsASettingHandedIn) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ZuvoUserData::kDefaultFallbackKey},
        {"kunci-dari-tuan-rumah", "kunci-dari-tuan-rumah"},
        {"abcd", ZuvoUserData::kDefaultFallbackKey},  // too short: the constant
    };
    // No key files are shipped in this test, so init has to take the fallback and the setting
    // becomes visible in the key text.
    for (const auto& [setting, expected] : cases) {
        SCOPED_TRACE(setting);
        ZuvoUserData::setFallbackKey(setting);
        ZuvoUserData::setKeyText("");
        ZuvoUserData::init();
        EXPECT_EQ(ZuvoUserData::keyText(), expected);
    }
}

// A full or read-only data folder cannot take the joined archive: the key still comes from the
// key files, so saved progress stays readable.
TEST_F(KeyFilesTest, ArchiveThatCannotBeWrittenStillGivesTheDerivedKey) {
    shipArchive(zipOf({{"k1.dat", patternBytes(128)}, {"k2.dat", "XYZ"}}, root_ + "/s.zip"));
    ZuvoUserData::init();
    const std::string derived = ZuvoUserData::keyText();
    ASSERT_EQ(derived, "XYZ" + patternBytes(100));
    // A regular file where a parent folder is needed makes creating the data folder fail even for
    // a root user, whom permission bits would not stop.
    writeFile(root_ + "/blocker", "a file, not a folder");
    lantern::files::setWritablePath(root_ + "/blocker/data");
    // Reset so that the final comparison proves a fresh derivation and not the key left from the
    // first init.
    ZuvoUserData::setKeyText("");
    ZuvoUserData::init();
    EXPECT_EQ(ZuvoUserData::keyText(), derived);
}

TEST_F(KeyFilesTest, EntryClaimingGigabytesIsRefusedWithoutAllocating) {
    std::string archive = zipOf({{"k1.dat", patternBytes(128)}, {"k2.dat", "XYZ"}}, root_ + "/s.zip");
    // Both the local header and the central directory claim 4 GB for the first entry.
    for (size_t at = 0; (at = archive.find("k1.dat", at)) != std::string::npos; at += 6) {
        // A central directory record has 46 fixed bytes before the name, a local header 30. The
        // first name sits at offset 30, so the test for at least 46 also keeps the subtraction
        // from going below zero.
        const bool central = at >= 46 && archive.compare(at - 46, 4, "PK\x01\x02") == 0;
        // The uncompressed size lies 24 bytes into the central record and 22 into the local
        // header. For the first local header that is 30 - 30 + 22 = 22.
        const size_t sizeField = central ? at - 46 + 24 : at - 30 + 22;
        // Little-endian 0xFFFFFFFE, or 4294967294: one below the value that zip reserves to
        // announce a 64-bit size. Four bytes replace four, so later offsets stay valid.
        archive.replace(sizeField, 4, std::string("\xfe\xff\xff\xff", 4));
    }
    shipArchive(archive);
    ZuvoUserData::init();
    EXPECT_EQ(ZuvoUserData::keyText(), ZuvoUserData::kDefaultFallbackKey);
}

// The key files of the generated asset tree. Saved progress depends on this exact key, so a
// change of the asset generator that alters it must fail here.
TEST(GeneratedKeyFiles, DerivedKeyIsPinned) {
    const std::string assets = TK_ASSETS_DIR;
    const std::string a = assets + "/" + ZuvoUserData::kKeyFileFirst;
    const std::string b = assets + "/" + ZuvoUserData::kKeyFileSecond;
    // The generated tree is optional for a test run, so its absence skips the test and does not
    // fail it.
    if (!std::filesystem::exists(a) || !std::filesystem::exists(b)) {
        GTEST_SKIP() << "no generated key files in " << assets << " (build the asset tree first)";
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-key-XXXXXX").string();
    // mkdtemp() replaces the X characters in place, so from here on the string holds the real
    // folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // A copy on purpose: setSearchPaths below replaces what the reference would show.
    const auto savedSearch = lantern::files::searchPaths();  // NOLINT(performance-unnecessary-copy-initialization)
    lantern::files::setSearchPaths({assets});
    // init writes the joined archive to the writable folder, so a temporary one keeps the
    // generated assets untouched.
    lantern::files::setWritablePath(pattern);
    ZuvoUserData::setKeyText("");
    ZuvoUserData::init();
    // Copied before the reset below. The assertions wait until the paths are restored and the
    // folder removed, because a failing ASSERT returns at once and would leave the changed global
    // state to later tests.
    const std::string key = ZuvoUserData::keyText();
    ZuvoUserData::setKeyText("");
    lantern::files::setSearchPaths(savedSearch);
    lantern::files::setWritablePath("");
    std::filesystem::remove_all(pattern);
    ASSERT_EQ(key.size(), 103u);
    EXPECT_EQ(fnv1a(key), 0x59da02ad1e8dc4f4ull);
}

}  // namespace
