// The key-value store's file format, loading with corruption handling, and atomic saving.
//
// File format (bytes, length-prefixed so any key or value survives unchanged):
//   "lantern-store 1\n"
//   per entry: "<type> <key length> <value length>\n" <key> <value> "\n"
//   "end <entry count> <FNV-1a 64 of everything before this line, hex>\n"
#include "lantern/store.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "io/atomic_file.h"
#include "io/safe_open.h"
#include "lantern/files.h"
#include "lantern/log.h"

namespace fs = std::filesystem;

namespace lantern {
namespace {

// Carries the format version; parse refuses a file that does not begin with exactly these bytes.
constexpr std::string_view kHeader = "lantern-store 1\n";
// The game keeps a few dozen short entries (well under 10 KB); a larger file is not one of ours
// and is set aside unread rather than loaded into memory.
constexpr uint64_t kMaxStoreBytes = 4ull << 20;

uint64_t fnv1a(std::string_view data) {
    uint64_t h = 14695981039346656037ull;
    // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits
    // of h too. The multiplication wraps modulo 2^64, as the algorithm intends.
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Reads an unsigned decimal number ending at `end`; advances pos past the terminator.
bool readNumber(const std::string& s, size_t& pos, char end, uint64_t& out, int base = 10) {
    size_t stop = s.find(end, pos);
    // An empty field is refused, as is one whose terminator is missing.
    if (stop == std::string::npos || stop == pos) return false;
    auto r = std::from_chars(s.data() + pos, s.data() + stop, out, base);
    // The whole field must be digits: "12x" stops early and is refused, and so is a number too
    // large for 64 bits. pos moves only on success.
    if (r.ec != std::errc() || r.ptr != s.data() + stop) return false;
    pos = stop + 1;
    return true;
}

bool validType(char t) { return t == 'b' || t == 'i' || t == 'f' || t == 's'; }

// Accepts the text only if all of it is the number, so "42" parses as an int but "42px" and "2.9"
// do not.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Removes temporaries a killed process may have left beside the store file.
void removeStaleTemporaries(const std::string& path) {
    fs::path file(path);
    // A bare file name has no parent path, and an empty path cannot be listed, so the current
    // directory is named explicitly.
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Directory entries are compared by file name alone, so the folder part is cut off the prefix.
    // Only temporaries of this one store file match.
    std::string prefix = fs::path(io::temporaryPrefix(path)).filename().string();
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code rmEc;
            fs::remove(it->path(), rmEc);
        }
    }
}

// Renames path to "<path><suffix>", or "<path><suffix>.N" with the first N from 1 up that is
// free (no upper limit), so nothing set aside earlier is ever overwritten. The name is taken
// with a hard link, which fails rather than replace a file that appeared meanwhile. The new
// name, or empty when it could not be moved.
std::string moveAside(const std::string& path, const std::string& suffix, std::error_code& ec) {
    for (uint64_t n = 0;; ++n) {
        const std::string aside = path + suffix + (n == 0 ? std::string() : "." + std::to_string(n));
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::create_hard_link(path, aside, ec);
        if (ec == std::errc::file_exists) continue;
        if (ec) {
            // No links on this file system: a rename onto a name just seen free.
            ec.clear();
            fs::rename(path, aside, ec);
            return ec ? std::string() : aside;
        }
        fs::remove(path, ec);
        return ec ? std::string() : aside;
    }
}

// Tries the strictest reading first. "42" is taken as an int, "2.9" fails there and is cut to 2 as
// a double, and "true" becomes 1. The range test comes before the cast because converting a double
// that does not fit an int is undefined; NaN fails the test as well and gives def.
int getIntFrom(const std::string& text, int def) {
    int number = 0;
    if (parseWhole(text, number)) return number;
    double real = 0;
    if (parseWhole(text, real) && real > -2147483648.0 && real < 2147483648.0) return static_cast<int>(real);
    if (text == "true") return 1;
    if (text == "false") return 0;
    return def;
}

}  // namespace

std::string Store::serialize(const Map& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        out += static_cast<char>(value.type);
        out += ' ' + std::to_string(key.size()) + ' ' + std::to_string(value.text.size()) + '\n';
        out += key;
        out += value.text;
        out += '\n';
    }
    char tail[64];
    std::snprintf(tail, sizeof tail, "end %zu %016llx\n", values.size(), static_cast<unsigned long long>(fnv1a(out)));
    return out + tail;
}

// Accepts a file only if it is complete and consistent. out may hold the entries read so far when
// this returns false, so the caller has to clear it.
bool Store::parse(const std::string& data, Map& out) {
    out.clear();
    if (data.compare(0, kHeader.size(), kHeader) != 0) return false;
    size_t pos = kHeader.size();
    uint64_t count = 0;
    while (pos < data.size()) {
        // An entry starts with one of the type letters b, i, f or s, so "end " at this position
        // cannot be an entry. Key or value text that contains it is skipped by length and never
        // looked at here.
        if (data.compare(pos, 4, "end ") == 0) {
            size_t bodyEnd = pos;
            pos += 4;
            uint64_t n = 0, sum = 0;
            if (!readNumber(data, pos, ' ', n) || !readNumber(data, pos, '\n', sum, 16)) return false;
            // Nothing may follow the end line, the count must match, and the checksum must equal
            // that of everything before the line.
            return pos == data.size() && n == count && n == out.size() &&
                   sum == fnv1a(std::string_view(data).substr(0, bodyEnd));
        }
        char type = data[pos];
        if (!validType(type) || pos + 1 >= data.size() || data[pos + 1] != ' ') return false;
        pos += 2;
        uint64_t keyLen = 0, valueLen = 0;
        if (!readNumber(data, pos, ' ', keyLen) || !readNumber(data, pos, '\n', valueLen)) return false;
        // Written as subtractions so that huge lengths cannot wrap around: the first test proves
        // keyLen fits, which keeps the second subtraction from going below zero.
        if (keyLen > data.size() - pos || valueLen > data.size() - pos - keyLen) return false;
        // The entry's closing newline has to lie inside the data, hence >= and not >.
        if (pos + keyLen + valueLen >= data.size() || data[pos + keyLen + valueLen] != '\n') return false;
        std::string key = data.substr(pos, keyLen);
        Value value{static_cast<Type>(type), data.substr(pos + keyLen, valueLen)};
        pos += keyLen + valueLen + 1;
        // emplace refuses a key already present, so a file that repeats a key is treated as
        // damaged.
        if (!out.emplace(std::move(key), std::move(value)).second) return false;
        ++count;
    }
    return false;  // no end line: truncated
}

// Reads the file at once, so construction may already remove temporaries or move a damaged file
// aside when opened for writing.
Store::Store(std::string filePath, Access access) : path_(std::move(filePath)), access_(access) { reload(); }

Store& Store::shared() {
    // The path is fixed at the first call, so a different writable folder must be set before that;
    // a later change does not move this store.
    static Store store(files::writablePath() + kFileName);
    return store;
}

void Store::reload() {
    values_.clear();
    dirty_ = false;
    blocked_ = false;
    blockReason_.clear();
    setAside_.clear();
    const bool writable = access_ == Access::ReadWrite;
    if (writable) removeStaleTemporaries(path_);
    // Never through a link, never blocking on a FIFO, never more than the cap.
    auto read = io::readRegularFile(path_, {kMaxStoreBytes, false});
    if (read.failure == io::ReadFailure::Missing) return;
    std::string problem;
    const char* suffix = ".corrupt";
    if (read.failure == io::ReadFailure::NotRegular) {
        // A folder, FIFO, device or link in the store's place is not ours to move or replace.
        blocked_ = true;
        blockReason_ = read.why;
        logLine("store", read.why + "; starting empty, and saving is off so it is left as it is");
        return;
    }
    if (!read.data) {
        problem = read.why;
        suffix = ".unreadable";
    } else if (!parse(std::string(read.data->begin(), read.data->end()), values_)) {
        problem = "unreadable store file " + path_;
    } else {
        return;
    }
    values_.clear();
    if (!writable) {
        logLine("store", problem + " (read only: left as it is)");
        return;
    }
    // Set aside, never overwritten: the progress in it may still be recovered by hand.
    std::error_code ec;
    std::string aside = moveAside(path_, suffix, ec);
    if (aside.empty()) {
        blocked_ = true;
        blockReason_ = problem + ", and it could not be moved aside (" + ec.message() + ")";
        logLine("store", blockReason_ + "; starting empty, and saving is off so it is not overwritten");
        return;
    }
    setAside_ = aside;
    logLine("store", problem + "; kept as " + aside + ", starting empty");
}

// Writes all values each time. On failure the changes stay in memory and dirty_ is set, so the
// next set or remove tries to save again.
bool Store::flush() {
    if (access_ == Access::ReadOnly || blocked_) {
        logLine("store", "cannot save " + path_ + ": " + (blocked_ ? blockReason_ : std::string("opened read only")));
        dirty_ = true;
        return false;
    }
    std::string data = serialize(values_);
    std::string error;
    if (!io::replaceFileAtomically(path_, data.data(), data.size(), error)) {
        logLine("store", "cannot save " + path_ + ": " + error + "; the previous file is kept");
        dirty_ = true;
        return false;
    }
    dirty_ = false;
    return true;
}

bool Store::set(const std::string& key, Type type, std::string text) {
    auto it = values_.find(key);
    // Setting an unchanged value costs no disk write, unless an earlier save failed: then dirty_
    // sends it through flush for another try.
    if (it != values_.end() && it->second.type == type && it->second.text == text && !dirty_) return true;
    values_[key] = Value{type, std::move(text)};
    return flush();
}

bool Store::remove(const std::string& key) {
    // Removing an absent key is a success without a write, except when an earlier save is still
    // outstanding.
    if (values_.erase(key) == 0 && !dirty_) return true;
    return flush();
}

// The pointer refers into values_, so it must not be kept across remove or reload.
const Store::Value* Store::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Store::has(const std::string& key) const { return find(key) != nullptr; }

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

// The exact words and digits are accepted for every type. Other numbers count only for entries not
// stored as text, so an int 2 is true while the text "2" gives def.
bool Store::getBool(const std::string& key, bool def) const {
    const Value* v = find(key);
    if (!v) return def;
    if (v->text == "1" || v->text == "true") return true;
    if (v->text == "0" || v->text == "false") return false;
    double number = 0;
    if (v->type != Type::Text && parseWhole(v->text, number)) return number != 0;
    return def;
}

int Store::getInt(const std::string& key, int def) const {
    const Value* v = find(key);
    return v ? getIntFrom(v->text, def) : def;
}

// Converts from the stored text whatever the type, so an entry saved by setInt reads back as a
// float. Text that is neither a number nor true or false gives def.
float Store::getFloat(const std::string& key, float def) const {
    const Value* v = find(key);
    if (!v) return def;
    float number = 0;
    if (parseWhole(v->text, number)) return number;
    if (v->text == "true") return 1;
    if (v->text == "false") return 0;
    return def;
}

std::string Store::getText(const std::string& key, const std::string& def) const {
    const Value* v = find(key);
    return v ? v->text : def;
}

bool Store::setBool(const std::string& key, bool value) { return set(key, Type::Bool, value ? "true" : "false"); }

bool Store::setInt(const std::string& key, int value) { return set(key, Type::Int, std::to_string(value)); }

bool Store::setFloat(const std::string& key, float value) {
    char buffer[32];
    // to_chars without a precision writes the shortest text that reads back as the same float, so
    // 0.1f is stored as "0.1". It also ignores the locale, which keeps the decimal point a point.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return set(key, Type::Float, std::string(buffer, r.ptr));
}

bool Store::setText(const std::string& key, const std::string& value) { return set(key, Type::Text, value); }

}  // namespace lantern
