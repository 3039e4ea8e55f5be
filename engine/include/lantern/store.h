// The persistent key-value store: typed values under text keys, saved to one file at every change.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace lantern {

// Keys and text values may hold any bytes (newlines, quotes, '=', non-ASCII). Every setter
// saves at once: when it returns true the value is on disk; false means the save failed, which
// is logged, the file on disk keeps its previous content, and the value stays in memory so a
// later save may still write it. The file is replaced atomically, so a crash at any moment
// leaves either the old or the new complete file. A damaged file is logged, kept aside as
// "<file>.corrupt", a regular file that cannot be read (permissions, I/O error, too large) as
// "<file>.unreadable" (".N" added, the first free N, when that name is taken: no earlier file is
// ever overwritten), and the store starts empty; when it cannot be moved aside, or what is
// there is no regular file (a folder, FIFO, link), every save fails instead of replacing it.
// Used from the main thread only.
class Store {
public:
    enum class Type : char { Bool = 'b', Int = 'i', Float = 'f', Text = 's' };
    // ReadOnly: a look at what is on disk, which touches no file and refuses every save.
    enum class Access { ReadWrite, ReadOnly };

    // Opens (loads) the store kept in this file; a missing file is an empty store.
    explicit Store(std::string filePath, Access access = Access::ReadWrite);

    // The game's store: kFileName in the writable folder, opened on first use.
    static constexpr const char* kFileName = "store.dat";
    static Store& shared();

    const std::string& filePath() const { return path_; }
    bool has(const std::string& key) const;
    size_t size() const { return values_.size(); }
    std::vector<std::string> keys() const;

    // Values of another type are converted where that makes sense ("1"/"true" for bools,
    // numbers for ints and floats); otherwise, and for missing keys, the default comes back.
    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getText(const std::string& key, const std::string& def = {}) const;

    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setText(const std::string& key, const std::string& value);
    // Removes the key (saving); true also when it was not there and nothing had to be saved.
    bool remove(const std::string& key);
    // Writes the whole store now; the setters call it.
    bool flush();
    // False while memory holds changes a save could not write.
    bool isSaved() const { return !dirty_; }
    bool isReadOnly() const { return access_ == Access::ReadOnly; }

    // Re-reads the file, dropping what is in memory.
    void reload();
    // The name the file was kept under when the last load set it aside; empty when it did not.
    const std::string& setAsidePath() const { return setAside_; }

    // The file's text for a set of values, and back (false when the text is not a store).
    struct Value {
        Type type = Type::Text;
        std::string text;
        bool operator==(const Value&) const = default;
    };
    using Map = std::map<std::string, Value>;
    static std::string serialize(const Map& values);
    static bool parse(const std::string& data, Map& out);

private:
    bool set(const std::string& key, Type type, std::string text);
    const Value* find(const std::string& key) const;

    std::string path_;
    Access access_;
    Map values_;
    bool dirty_ = false;    // memory differs from the file (a save failed)
    bool blocked_ = false;  // what is in the file's place must not be replaced: every save fails
    std::string blockReason_;
    std::string setAside_;
};

}  // namespace lantern
