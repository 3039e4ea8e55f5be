// The protected value store: key derivation from the key files, hiding and decoding of texts,
// typed loads and saves with the pick-up of plain values from older releases.
#include "persist/ZuvoUserData.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/random.h"
#include "lantern/zip.h"
#include "persist/GameStore.h"

// Hides integers and booleans, together with their record names, before they go to GameStore, and
// turns them back on loading. init sets _raw from the two key files, or from the fallback key when
// these cannot be used, and has to run before the first load or save. Each byte of a text is
// combined by XOR with the key byte at the same position and written as a decimal number ended by
// a letter. Loads and saves depend on the same _raw, so values written under one key cannot be
// read under another. Save results reach one listener through saveHidden.
std::string ZuvoUserData::_raw;
// Separators are drawn from here. They must not be digits, because _DecryptString ends a number at
// the first character that is not one.
const std::string ZuvoUserData::_alphabets = "LSJmrbxkyzwZogcfRVOUTECaMiFINtlAjGYqeXHKDuPdBhpsWvQn";
const char* const ZuvoUserData::kDefaultFallbackKey =
    "matasehatceriasetiaphariduniaterangbersamadokterkeciltarvoyay"
    "matasehatceriasetiaphariduniaterangbersamadokterkeciltarvoyay";

namespace {

// The joined archive's bytes until writeArchive() puts them in the writable folder.
std::optional<std::vector<uint8_t>>& pendingArchive() {
    static std::optional<std::vector<uint8_t>> bytes;
    return bytes;
}

constexpr const char* kTag = "userdata";
// The key made from the archive is 3 + 100 = 103 bytes long, which is also the longest text it can
// hide.
constexpr size_t kFirstEntryBytes = 100;
constexpr size_t kSecondEntryBytes = 3;
// Each half of the shipped archive is about 2 KB; a larger file is not a key file.
constexpr uint64_t kMaxKeyFileBytes = 1u << 20;

// A local static is built on first use, so the setting is ready even for a call made during static
// initialisation.
std::string& fallbackSetting() {
    static std::string setting = ZuvoUserData::kDefaultFallbackKey;
    return setting;
}

}  // namespace

const std::string& ZuvoUserData::fallbackKey() { return fallbackSetting(); }

// An empty key goes back to the built-in one without a log line. _raw is not touched here, so a
// new setting counts only if it is made before init falls back to it.
void ZuvoUserData::setFallbackKey(const std::string& key) {
    if (!key.empty() && key.size() < kMinKeyLength) {
        lantern::logLine(kTag, "fallback key setting shorter than 5 bytes; using the built-in key");
    }
    fallbackSetting() = key.size() >= kMinKeyLength ? key : kDefaultFallbackKey;
}

void ZuvoUserData::init(bool archiveLater) { _setSuperKey(archiveLater); }

void ZuvoUserData::writeArchive() {
    std::optional<std::vector<uint8_t>>& joined = pendingArchive();
    if (!joined) return;
    namespace files = lantern::files;
    // Written again only where it differs: reading it back costs far less than a synced write.
    const std::string archivePath = files::writablePath() + kJoinedArchive;
    const auto onDisk = files::readAll(archivePath, 2 * kMaxKeyFileBytes);
    if ((!onDisk || *onDisk != *joined) && !files::writeAll(archivePath, *joined)) {
        lantern::logLine(kTag, "cannot write " + archivePath + "; the key is taken from the key files as read");
    }
    joined.reset();
}

void ZuvoUserData::_setKey() { _raw = fallbackKey(); }

// The three bytes of the second entry come first, then the hundred of the first entry. This order
// and the order of the entries are part of the key, so changing either makes saved values
// unreadable. Bytes beyond those lengths are ignored.
std::optional<std::string> ZuvoUserData::keyFromArchive(std::vector<uint8_t> joined) {
    lantern::ZipArchive zip;
    std::optional<std::vector<uint8_t>> a, b;
    if (zip.openBytes(std::move(joined), kJoinedArchive) && zip.entries().size() >= 2) {
        a = zip.read(0);
        b = zip.read(1);
    }
    if (!a || !b || a->size() < kFirstEntryBytes || b->size() < kSecondEntryBytes) return std::nullopt;
    std::string key(b->begin(), b->begin() + kSecondEntryBytes);
    key.append(a->begin(), a->begin() + kFirstEntryBytes);
    return key;
}

void ZuvoUserData::_setSuperKey(bool archiveLater) {
    namespace files = lantern::files;
    if (!files::exists(kKeyFileFirst) || !files::exists(kKeyFileSecond)) {
        lantern::logLine(kTag, "key files not found; using the fallback key");
        _setKey();
        return;
    }
    auto joined = files::readAll(kKeyFileFirst, kMaxKeyFileBytes);
    auto second = files::readAll(kKeyFileSecond, kMaxKeyFileBytes);
    if (!joined || !second) {
        lantern::logLine(kTag, "key files unreadable; using the fallback key");
        _setKey();
        return;
    }
    joined->insert(joined->end(), second->begin(), second->end());
    // The key comes from the joined bytes in memory, which are what the archive on disk holds
    // once written: a full or read-only data folder must not turn saved progress unreadable.
    pendingArchive() = *joined;
    if (!archiveLater) writeArchive();
    auto key = keyFromArchive(std::move(*joined));
    if (!key) {
        lantern::logLine(
            kTag, "key archive " + files::writablePath() + kJoinedArchive + " is unusable; using the fallback key");
        _setKey();
        return;
    }
    _raw = std::move(*key);
}

// A load or save without a key throws std::invalid_argument even though the key has just been set;
// the exception marks the missing init call.
void ZuvoUserData::_checkSuperKey() {
    if (_raw.size() >= kMinKeyLength) return;
    _setSuperKey();
    lantern::logLine("main", "WARNING : Key Belum di set di awal");
    throw std::invalid_argument("Belum di init");
}

char ZuvoUserData::randomSeparator() {
    return _alphabets[static_cast<size_t>(lantern::random::intInRange(0, kSeparatorChoices - 1))];
}

// Key byte i serves text byte i and the key is not repeated, so a longer text is refused. For
// example, 'A' (65) under a key byte of 97 gives 65 ^ 97 = 32, stored as "32" and a separator.
std::optional<std::string> ZuvoUserData::_EncryptString(const std::string& text, bool keyMode) {
    if (text.size() > _raw.size()) {
        lantern::logLine(kTag, "text of " + std::to_string(text.size()) + " bytes is longer than the key (" +
                                   std::to_string(_raw.size()) + "); not stored");
        return std::nullopt;
    }
    std::string out;
    // At most three digits and one separator for each byte.
    out.reserve(text.size() * 4);
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned code = static_cast<uint8_t>(text[i]) ^ static_cast<uint8_t>(_raw[i]);
        out += std::to_string(code);
        // Record names need a fixed separator: the same name must give the same stored key each
        // time, or a load would not find what a save wrote. Values can vary, since decoding
        // ignores which letter it meets.
        out += keyMode ? 'O' : randomSeparator();
    }
    return out;
}

std::optional<std::string> ZuvoUserData::_DecryptString(const std::string& stored) {
    std::string out;
    unsigned lowByte = 0;  // the low byte of the number read so far, so no run of digits overflows
    for (char c : stored) {
        if (c >= '0' && c <= '9') {
            lowByte = (lowByte * 10 + static_cast<unsigned>(c - '0')) & 0xFFu;
            continue;
        }
        if (out.size() >= _raw.size()) {
            lantern::logLine(
                kTag, "stored text holds more characters than the key (" + std::to_string(_raw.size()) + "); ignored");
            return std::nullopt;
        }
        out += static_cast<char>(lowByte ^ static_cast<uint8_t>(_raw[out.size()]));
        lowByte = 0;
    }
    return out;
}

std::optional<std::string> ZuvoUserData::_EncryptInt(int value) { return _EncryptString(std::to_string(value), false); }

// "true" becomes 4 + 3 + 4 = 11 characters and "false" 13; _DecryptBool looks only at the first
// four.
std::optional<std::string> ZuvoUserData::_EncryptBool(bool value) {
    const std::string word = value ? "true" : "false";
    std::string text = word;
    for (int i = 0; i < 3; ++i) text += randomSeparator();
    text += word;
    return _EncryptString(text, false);
}

std::optional<int> ZuvoUserData::_DecryptInt(const std::string& stored) {
    auto text = _DecryptString(stored);
    if (!text) return std::nullopt;
    // A text that does not start with a number gives 0, not the caller's default. Where long is
    // wider than int, the checks below clamp the result.
    long parsed = std::strtol(text->c_str(), nullptr, 10);
    if (parsed > INT_MAX) return INT_MAX;
    if (parsed < INT_MIN) return INT_MIN;
    return static_cast<int>(parsed);
}

std::optional<bool> ZuvoUserData::_DecryptBool(const std::string& stored) {
    auto text = _DecryptString(stored);
    if (!text) return std::nullopt;
    return text->compare(0, 4, "true") == 0;
}

ZuvoUserData::SaveListener& ZuvoUserData::saveListener() {
    static SaveListener listener;
    return listener;
}

void ZuvoUserData::setSaveListener(SaveListener listener) { saveListener() = std::move(listener); }

bool ZuvoUserData::saveHidden(const std::string& key, const std::optional<std::string>& storedKey,
                              const std::optional<std::string>& storedValue) {
    // A text too long for the key is the caller's error, logged by _EncryptString: not a disk fault.
    if (!storedKey || !storedValue) return false;
    const bool saved = GameStore::get().setText(*storedKey, *storedValue);
    if (saveListener()) saveListener()(key, saved);
    return saved;
}

bool ZuvoUserData::SaveIntData(const std::string& key, int value) {
    _checkSuperKey();
    return saveHidden(key, _EncryptString(key, true), _EncryptInt(value));
}

bool ZuvoUserData::SaveBoolData(const std::string& key, bool value) {
    _checkSuperKey();
    return saveHidden(key, _EncryptString(key, true), _EncryptBool(value));
}

int ZuvoUserData::LoadIntData(const std::string& key, int def) {
    _checkSuperKey();
    auto storedKey = _EncryptString(key, true);
    if (!storedKey) return def;
    lantern::Store& store = GameStore::get();
    const std::string defText = std::to_string(def);
    const std::string stored = store.getText(*storedKey, defText);
    // getText hands back defText when there is no entry. A hidden number always contains a letter,
    // so it cannot be mistaken for the default's plain digits.
    if (stored != defText) return _DecryptInt(stored).value_or(def);
    // A plain value left by an older release moves into the hidden form; the plain entry stays.
    const int plain = store.getInt(key, def);
    // A plain value equal to the default looks the same as no entry, and needs no move. With a
    // default of 0, a plain 7 is saved hidden and returned, and the next load finds the hidden
    // form.
    if (plain == def) return def;
    // The result can be ignored: after a failed save the plain entry is still there for the next
    // load.
    if (!store.isReadOnly()) SaveIntData(key, plain);
    return plain;
}

bool ZuvoUserData::LoadBoolData(const std::string& key, bool def) {
    _checkSuperKey();
    auto storedKey = _EncryptString(key, true);
    if (!storedKey) return def;
    lantern::Store& store = GameStore::get();
    const std::string defText = def ? "true" : "false";
    const std::string stored = store.getText(*storedKey, defText);
    // Hidden text starts with a digit, so it never equals "true" or "false".
    if (stored != defText) return _DecryptBool(stored).value_or(def);
    const bool plain = store.getBool(key, def);
    if (plain == def) return def;
    if (!store.isReadOnly()) SaveBoolData(key, plain);
    return plain;
}
