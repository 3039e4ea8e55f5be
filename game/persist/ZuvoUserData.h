// The protected value store: integers and booleans kept in the game's key-value store under
// hidden key names, with hidden values that change on every save.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ZuvoUserData {
public:
    // Derives the key text from the two key files; must run before any load or save. The joined
    // archive goes to the writable folder at once, or, with archiveLater, when writeArchive() is
    // called (start-up keeps the synced write off its first frame; only a later start reads it).
    static void init(bool archiveLater = false);
    static void writeArchive();

    // All four throw std::invalid_argument("Belum di init") when used before init. The saves
    // return false when the value could not be written to disk (it is still held in memory and
    // written by the next save that succeeds).
    static bool SaveIntData(const std::string& key, int value);
    static bool SaveBoolData(const std::string& key, bool value);
    // Told the key and outcome of every save that reaches the store (the game shows its notice).
    using SaveListener = std::function<void(const std::string& key, bool saved)>;
    static void setSaveListener(SaveListener listener);
    static int LoadIntData(const std::string& key, int def);
    static bool LoadBoolData(const std::string& key, bool def);

    // The key taken when the key files are missing or unusable: kDefaultFallbackKey unless the
    // host hands in a setting at start-up (empty, or shorter than 5 bytes: the constant).
    static const char* const kDefaultFallbackKey;
    static const std::string& fallbackKey();
    static void setFallbackKey(const std::string& key);

    // The key text held by the joined archive's bytes (the first 3 bytes of its second entry,
    // then the first 100 of its first), or nullopt when they do not hold one.
    static std::optional<std::string> keyFromArchive(std::vector<uint8_t> joined);

    static constexpr const char* kKeyFileFirst = "internal/data/aadt.zuvo";
    static constexpr const char* kKeyFileSecond = "internal/data/abdt.zuvo";
    static constexpr const char* kJoinedArchive = "tbbt.zip";  // in the writable folder
    static constexpr size_t kMinKeyLength = 5;

    // The key text in use (empty before init).
    static const std::string& keyText() { return _raw; }
    // Sets the key text directly; an empty text returns to the state before init.
    static void setKeyText(std::string key) { _raw = std::move(key); }

    // The design's names for these six, kept: reserved in principle (an underscore and a capital),
    // they are class members that no header of the toolchain defines.
    // NOLINTBEGIN(bugprone-reserved-identifier)
    // Character i of text is hidden with byte i of the key text. Texts longer than the key text
    // are refused (nullopt and a log line).
    static std::optional<std::string> _EncryptString(const std::string& text, bool keyMode);
    // Never reads past the key text: a stored text of more characters than the key is refused.
    static std::optional<std::string> _DecryptString(const std::string& stored);
    static std::optional<std::string> _EncryptInt(int value);
    static std::optional<std::string> _EncryptBool(bool value);
    static std::optional<int> _DecryptInt(const std::string& stored);
    static std::optional<bool> _DecryptBool(const std::string& stored);
    // NOLINTEND(bugprone-reserved-identifier)

    static const std::string _alphabets;
    static constexpr int kSeparatorChoices = 41;  // only the first 41 letters are drawn

private:
    static void _setSuperKey(bool archiveLater = false);
    static void _setKey();
    static void _checkSuperKey();
    static char randomSeparator();
    static bool saveHidden(const std::string& key, const std::optional<std::string>& storedKey,
                           const std::optional<std::string>& storedValue);
    static SaveListener& saveListener();

    static std::string _raw;
};
