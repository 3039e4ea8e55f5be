// The zip reader: entries in order, data, archives split in two halves, and damaged input.
#include <gtest/gtest.h>
#include <zip.h>

#include <functional>

#include "engine/io/log_capture.h"
#include "engine/io/temp_dir.h"
#include "lantern/files.h"
#include "lantern/zip.h"

using lantern::ZipArchive;
using lantern::testing::LogCapture;
using lantern::testing::slurp;
using lantern::testing::spit;
using lantern::testing::TempDir;

namespace {

// Archives are built by libzip's writer from a list of Entry values, read back through ZipArchive
// and compared with that same list. makeZip turns the list into raw bytes, and expectEntries
// checks count, order, names, sizes and data. The damage tests start from such good bytes, alter
// or cut them, and expect both a refusal and a log line, which LogCapture collects. Each test
// works in a TempDir of its own.
struct Entry {
    std::string name;
    std::string data;
    bool compress = true;
};

// Builds an archive with libzip's writer, entries in the given order.
std::string makeZip(const TempDir& dir, const std::vector<Entry>& entries) {
    std::string path = dir / "built.zip";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    for (const auto& e : entries) {
        // With 0 as its last argument libzip does not copy the data and reads it only in
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << e.name;
        // An entry stored without compression keeps its bytes verbatim in the archive, which lets
        // a test find and alter them there.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The archive is written to disk here, not by the calls above, so the file must be read after
    // this.
    EXPECT_EQ(zip_close(z), 0);
    std::string bytes = slurp(path);
    std::filesystem::remove(path);
    return bytes;
}

std::vector<uint8_t> toBytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string pattern(size_t n) {
    std::string s;
    // The letters run a, b, e, j, q, z, k (squares 0, 1, 4, 9, 16, 25, 36, modulo 26) and repeat
    // every 26 characters, so the text is predictable at any length and deflates well.
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + (i * i) % 26);
    return s;
}

// The names are deliberately unsorted, so a reader that sorted them would fail. The explicit
// length 4 keeps the zero byte at the start of the binary entry, which a plain C string would end
// at.
const std::vector<Entry> kEntries = {
    {"zeta.txt", "last letter first"},
    {"alpha/inner.bin", std::string("\0\1\2\xff", 4), false},
    {"empty", ""},
    {"big.dat", pattern(300000)},
    {"Mata \xC3\xA9.txt", "non-ASCII name"},
};

void expectEntries(const ZipArchive& zip, const std::vector<Entry>& want) {
    // The loop indexes the archive by the wanted count, so the sizes must agree first. A failure
    // here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(zip.entries().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(zip.entries()[i].name, want[i].name);
        EXPECT_EQ(zip.entries()[i].size, want[i].data.size()) << want[i].name;
        EXPECT_EQ(zip.read(i), toBytes(want[i].data)) << want[i].name;
        // Reading by name must give the same bytes as reading by index, which holds because the
        // names in each list are distinct.
        EXPECT_EQ(zip.read(want[i].name), toBytes(want[i].data)) << want[i].name;
    }
}

TEST(ZipArchive, ReadsEntriesInOrderFromBytesAndFromAFile) {
    TempDir dir;
    std::string bytes = makeZip(dir, kEntries);
    ZipArchive fromBytes;
    ASSERT_TRUE(fromBytes.openBytes(toBytes(bytes)));
    expectEntries(fromBytes, kEntries);

    spit(dir / "a.zip", bytes);
    ZipArchive fromFile;
    ASSERT_TRUE(fromFile.open(dir / "a.zip"));
    expectEntries(fromFile, kEntries);

    // Relative names go through the asset search path.
    lantern::files::setSearchPaths({dir.path()});
    ZipArchive fromSearch;
    EXPECT_TRUE(fromSearch.open("a.zip"));
    EXPECT_EQ(fromSearch.entries().size(), kEntries.size());
    // The search paths outlive this test, so they are emptied again lest a later one look in this
    // directory.
    lantern::files::setSearchPaths({});
}

TEST(ZipArchive, TwoHalvesJoinedReadBack) {
    TempDir dir;
    const std::vector<Entry> entries = {{"key.bin", pattern(150)}, {"salt", "xyz!"}};
    std::string bytes = makeZip(dir, entries);
    // The outer cuts leave a single byte in one of the halves, the extremes for joining.
    for (size_t cut : {size_t(1), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        spit(dir / "aadt.part", bytes.substr(0, cut));
        spit(dir / "abdt.part", bytes.substr(cut));
        auto first = lantern::files::readAll(dir / "aadt.part");
        auto second = lantern::files::readAll(dir / "abdt.part");
        // Both reads return optionals that are dereferenced just below, so a failed read has to
        // end the test here.
        ASSERT_TRUE(first && second);
        std::vector<uint8_t> joined = *first;
        joined.insert(joined.end(), second->begin(), second->end());
        ASSERT_TRUE(lantern::files::writeAll(dir / "joined.zip", joined));

        ZipArchive zip;
        ASSERT_TRUE(zip.open(dir / "joined.zip")) << "cut at " << cut;
        expectEntries(zip, entries);

        // One half alone is not an archive.
        LogCapture log;
        ZipArchive half;
        // The end record sits at the very end of a zip, so even the cut that drops one byte leaves
        // the first part incomplete.
        EXPECT_FALSE(half.open(dir / "aadt.part")) << "cut at " << cut;
        EXPECT_TRUE(log.contains("zip: ")) << log.text();
    }
}

TEST(ZipArchive, BadArchivesFailToOpenWithALogLine) {
    TempDir dir;
    std::string good = makeZip(dir, kEntries);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "just some text, no archive at all"},
        {"front half", good.substr(0, good.size() / 2)},
        {"no end record", good.substr(0, good.size() - 10)},
        {"zeroed directory",
         [&] {
             std::string s = good;
             // The zeros cover the 22-byte end record and the last part of the directory before
             // it. The five directory headers of 46 bytes alone take 230, so stepping back 200
             // stays inside the archive.
             std::fill(s.end() - 200, s.end(), '\0');
             return s;
         }()},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ZipArchive zip;
        // The second argument is the name that the log line gives for bytes that come from no
        // file.
        EXPECT_FALSE(zip.openBytes(toBytes(c.bytes), c.what)) << c.what;
        EXPECT_FALSE(zip.isOpen());
        EXPECT_TRUE(zip.entries().empty());
        // An archive that failed to open must still answer reads, with nothing instead of data.
        EXPECT_EQ(zip.read(0), std::nullopt);
        EXPECT_TRUE(log.contains("zip: not a readable zip archive: " + std::string(c.what))) << log.text();
    }
    LogCapture log;
    ZipArchive missing;
    EXPECT_FALSE(missing.open(dir / "nothing.zip"));
    // The slash binds tighter than the plus, so the path is built first and then appended to the
    // message.
    EXPECT_TRUE(log.contains("zip: cannot read archive " + dir / "nothing.zip")) << log.text();
}

TEST(ZipArchive, DamagedEntryDataIsRefused) {
    TempDir dir;
    std::string payload = pattern(5000);
    std::string bytes = makeZip(dir, {{"stored.txt", payload, false}, {"ok", "fine"}});
    // Change one byte inside the stored entry's data: the CRC check must catch it.
    size_t at = bytes.find(payload.substr(100, 40));
    ASSERT_NE(at, std::string::npos);
    // Flipping this bit turns the letter q into Q, so the length stays right and only the checksum
    // can tell.
    bytes[at] ^= 0x20;
    ZipArchive zip;
    // Opening still succeeds, since the directory is untouched and the data is checked only when
    // read.
    ASSERT_TRUE(zip.openBytes(toBytes(bytes)));
    LogCapture log;
    EXPECT_EQ(zip.read(0), std::nullopt);
    EXPECT_TRUE(log.contains("zip: damaged entry stored.txt")) << log.text();
    EXPECT_EQ(zip.read(1), toBytes("fine"));
    EXPECT_EQ(zip.read(7), std::nullopt);
    EXPECT_EQ(zip.read("unknown"), std::nullopt);
}

// One field of a good archive changed at a time: refused at open (the directory) or at reading
// (the entry's data), each with its log line; the other entry still reads.
TEST(ZipArchive, DamagedFieldsAreRefusedWithALogLine) {
    TempDir dir;
    const std::string good = makeZip(dir, {{"first.txt", pattern(5000)}, {"ok", "fine", false}});
    const size_t directory = good.find("PK\x01\x02"), end = good.rfind("PK\x05\x06");
    ASSERT_NE(directory, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Zip numbers are little-endian: 5001 is 0x1389, written as 0x89 and then 0x13.
    auto put16 = [](std::string& s, size_t at, unsigned v) {
        s[at] = char(v & 0xff);
        s[at + 1] = char(v >> 8);
    };
    // A local header is 30 bytes, then the 9 letters of first.txt, then an extra field whose
    // length is in bytes 28 and 29. The casts stop a byte above 127 from turning negative.
    const size_t data = 30 + 9 + (uint8_t(good[28]) | uint8_t(good[29]) << 8);  // the first entry's bytes
    // Offsets follow the zip format. From a directory header, 8 is the flags (bit 0 means
    // encrypted), 10 the method and 24 the uncompressed size. From the end record, 4 is the disk
    // number, 8 and 10 the entry counts, and 18 the upper half of the directory's offset. The
    // method is changed in both headers so that they still agree.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool opens;
        std::string logged;
    } cases[] = {
        {"local header lost", [](std::string& s) { s[0] = 'X'; }, false, "damaged directory entry 0 in "},
        {"names disagree", [](std::string& s) { s[30] = 'F'; }, false, "damaged directory entry 0 in "},
        {"encrypted", [&](std::string& s) { s[directory + 8] |= 1; }, false, "damaged directory entry 0 in "},
        {"directory outside", [&](std::string& s) { put16(s, end + 18, 0x7fff); }, false,
         "(the central directory lies outside the archive)"},
        {"zip64", [&](std::string& s) { put16(s, end + 8, 0xffff), put16(s, end + 10, 0xffff); }, false,
         "(a zip64 archive)"},
        {"split", [&](std::string& s) { put16(s, end + 4, 1); }, false, "(split over several disks)"},
        {"unknown method", [&](std::string& s) { put16(s, 8, 12), put16(s, directory + 10, 12); }, true,
         "cannot open entry first.txt in unknown method: compression method 12 is not read"},
        {"deflated data flipped", [&](std::string& s) { s[data + 40] ^= 0x5a; }, true,
         "damaged entry first.txt in deflated data flipped"},
        {"size claims more", [&](std::string& s) { put16(s, directory + 24, 5001); }, true,
         "damaged entry first.txt in size claims more"},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so no change carries over to the next.
        std::string bytes = good;
        c.damage(bytes);
        LogCapture log;
        ZipArchive zip;
        ASSERT_EQ(zip.openBytes(toBytes(bytes), c.what), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(zip.read(0), std::nullopt) << c.what;
            EXPECT_EQ(zip.read(1), toBytes("fine")) << c.what;
        }
        // Checked last, so that it sees lines logged by the open as well as those logged by the
        // read.
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << log.text();
    }
}

}  // namespace
