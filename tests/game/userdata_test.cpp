// The protected value store: stored forms, decoding limits, typed round trips, the pick-up of
// plain values and use before the key is set.
#include <climits>
#include <functional>
#include <set>
#include <stdexcept>

#include "persist/ZuvoDB.h"
#include "persist_fixture.h"

namespace {

// Pins the exact form in which ZuvoUserData stores entries and the limits it keeps when reading
// them back. Each character is XOR-ed with the key character at the same position and written as a
// decimal number plus a separator letter, fixed for names and random for values. A load looks for
// the hidden name first and falls back to a plain entry under the bare name. The key text is
// shared static state, so tests that save or load set it first.
class UserDataTest : public PersistFixture {};

// One expected hidden name. For UserXP under a key starting with kunci, U is 85 and k is 107, and
// 85 ^ 107 = 62, so stored begins with 62O; 115 ^ 117 gives the 6O after it.
struct StoredKeyCase {
    std::string keyText;
    std::string name;
    std::string stored;
};

// Entries are looked up by these texts, so a changed scheme would lose values already saved. The
// \xff rows require key characters to count as unsigned bytes: 85 ^ 255 = 170.
const StoredKeyCase kStoredKeys[] = {
    {"kunci-rahasia-tarvo", "UserXP", "62O6O11O17O49O125O"},
    {"kunci-rahasia-tarvo", "bLang", "9O57O15O13O14O"},
    {"kunci-rahasia-tarvo", "LANGUAGE", "39O52O32O36O60O108O53O36O"},
    {"\xff\x80\x01ZZZZ", "UserXP", "170O243O100O40O2O10O"},
    {"\xff\x80\x01ZZZZ", "bLang", "157O204O96O52O61O"},
};

TEST_F(UserDataTest, StoredKeyOfANameIsFixedByTheKeyText) {
    for (const auto& c : kStoredKeys) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so it is emptied first. The check below compares the whole
        // key list, which also shows that no plain name is written.
        for (const auto& k : store().keys()) store().remove(k);
        ZuvoUserData::setKeyText(c.keyText);
        ZuvoUserData::SaveIntData(c.name, 5);
        EXPECT_EQ(store().keys(), std::vector<std::string>{c.stored});
        EXPECT_EQ(ZuvoUserData::_EncryptString(c.name, true), c.stored);
    }
}

struct StoredValueCase {
    int value;
    std::vector<int> numbers;
};

const StoredValueCase kStoredValues[] = {
    {7, {92}},
    {42, {95, 71}},
    {-15, {70, 68, 91}},
    {1, {90}},
};

TEST_F(UserDataTest, StoredValueIsOneNumberAndOneLetterPerCharacter) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    for (const auto& c : kStoredValues) {
        SCOPED_TRACE(c.value);
        ZuvoUserData::SaveIntData("UserXP", c.value);
        const std::string stored = store().getText("62O6O11O17O49O125O");
        std::vector<int> numbers;
        std::string digits;
        // Splits the text without knowing its letters: a digit extends the current number and
        // anything else ends it. Two letters in a row fail the assertion.
        for (char ch : stored) {
            if (ch >= '0' && ch <= '9') {
                digits += ch;
            } else {
                ASSERT_FALSE(digits.empty());
                numbers.push_back(std::stoi(digits));
                digits.clear();
            }
        }
        EXPECT_TRUE(digits.empty());
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(UserDataTest, SameValueSavedTwiceIsStoredDifferentlyAndLoadsTheSame) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    const std::string storedKey = "62O6O11O17O49O125O";
    ZuvoUserData::SaveIntData("UserXP", 4242);
    const std::string first = store().getText(storedKey);
    EXPECT_EQ(ZuvoUserData::LoadIntData("UserXP", 0), 4242);
    ZuvoUserData::SaveIntData("UserXP", 4242);
    const std::string second = store().getText(storedKey);
    EXPECT_EQ(ZuvoUserData::LoadIntData("UserXP", 0), 4242);
    // Only the separators can differ, as the numbers follow from value and key. Four characters
    // with 41 choices each allow 41^4 = 2825761 forms, so an equal pair is very unlikely.
    EXPECT_NE(first, second);
    EXPECT_EQ(store().size(), 1u);
}

TEST_F(UserDataTest, ValueSeparatorsComeOnlyFromTheFirst41Letters) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    const std::string allowed = ZuvoUserData::_alphabets.substr(0, ZuvoUserData::kSeparatorChoices);
    std::set<char> seen;
    // A boolean's text has 11 characters for true and 13 for false, so 400 rounds give 200 * 11 +
    // 200 * 13 = 4800 separators, about 117 for each of the 41 letters. That is ample for the
    // final count to find them all in use.
    for (int i = 0; i < 400; ++i) {
        auto stored = ZuvoUserData::_EncryptBool(i % 2 == 0);
        ASSERT_TRUE(stored);
        for (char c : *stored) {
            if (c >= '0' && c <= '9') continue;
            ASSERT_NE(allowed.find(c), std::string::npos) << "separator " << c;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), allowed.size());
}

TEST_F(UserDataTest, SeparatorAlphabetIsTheFiftyTwoLetters) {
    const std::string& a = ZuvoUserData::_alphabets;
    ASSERT_EQ(a.size(), 52u);
    std::set<char> letters(a.begin(), a.end());
    EXPECT_EQ(letters.size(), 52u);
    for (char c : a) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << c;
}

TEST_F(UserDataTest, IntegersRoundTrip) {
    ZuvoUserData::init();
    // The default 99 is not among the values, so a load that fell back to it would fail the check.
    for (int value : {0, 1, -1, 7, 103, 65535, INT_MAX, INT_MIN}) {
        ZuvoUserData::SaveIntData("generated", value);
        EXPECT_EQ(ZuvoUserData::LoadIntData("generated", 99), value);
    }
}

TEST_F(UserDataTest, BooleansRoundTripWhateverTheRandomLetters) {
    ZuvoUserData::init();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        lantern::random::seed(seed);
        for (bool value : {true, false}) {
            ZuvoUserData::SaveBoolData("bLang", value);
            EXPECT_EQ(ZuvoUserData::LoadBoolData("bLang", !value), value) << "seed " << seed;
        }
    }
}

TEST_F(UserDataTest, BooleanValueTextIsWordLettersWord) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    for (bool value : {true, false}) {
        auto decoded = ZuvoUserData::_DecryptString(*ZuvoUserData::_EncryptBool(value));
        ASSERT_TRUE(decoded);
        const std::string word = value ? "true" : "false";
        ASSERT_EQ(decoded->size(), 2 * word.size() + 3);
        EXPECT_EQ(decoded->substr(0, word.size()), word);
        EXPECT_EQ(decoded->substr(word.size() + 3), word);
    }
}

TEST_F(UserDataTest, NeverWrittenKeyGivesTheDefaultAndWritesNothing) {
    ZuvoUserData::init();
    EXPECT_EQ(ZuvoUserData::LoadIntData("pasien1", 10), 10);
    EXPECT_TRUE(ZuvoUserData::LoadBoolData("generated", true));
    EXPECT_FALSE(ZuvoUserData::LoadBoolData("generated", false));
    EXPECT_EQ(store().size(), 0u);
}

TEST_F(UserDataTest, PlainIntegerFromAnOlderReleaseIsPickedUpAndKept) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    // Written straight to the store under its bare name. The load adds a hidden copy under the
    // encoded name and leaves this entry in place.
    store().setInt("UserXP", 7);
    EXPECT_EQ(ZuvoUserData::LoadIntData("UserXP", 0), 7);
    EXPECT_TRUE(store().has("UserXP"));
    ASSERT_TRUE(store().has("62O6O11O17O49O125O"));
    EXPECT_EQ(ZuvoUserData::_DecryptInt(store().getText("62O6O11O17O49O125O")), 7);
    // From now on the hidden form is what counts.
    store().setInt("UserXP", 8);
    EXPECT_EQ(ZuvoUserData::LoadIntData("UserXP", 0), 7);
}

TEST_F(UserDataTest, PlainValueEqualToTheDefaultIsNotPickedUp) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    // Both plain values equal the defaults passed below, so no hidden copy is made and the store
    // keeps just these two entries.
    store().setInt("UserXP", 0);
    store().setBool("bLang", true);
    EXPECT_EQ(ZuvoUserData::LoadIntData("UserXP", 0), 0);
    EXPECT_TRUE(ZuvoUserData::LoadBoolData("bLang", true));
    EXPECT_EQ(store().size(), 2u);
}

TEST_F(UserDataTest, PlainBooleanFromAnOlderReleaseIsPickedUp) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    store().setBool("bLang", false);
    EXPECT_FALSE(ZuvoUserData::LoadBoolData("bLang", true));
    EXPECT_TRUE(store().has("9O57O15O13O14O"));
    EXPECT_TRUE(store().has("bLang"));
    store().setBool("bLang", true);
    EXPECT_FALSE(ZuvoUserData::LoadBoolData("bLang", true));
}

TEST_F(UserDataTest, UseBeforeInitFailsAndTouchesNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"SaveIntData", [] { ZuvoUserData::SaveIntData("UserXP", 3); }},
        {"SaveBoolData", [] { ZuvoUserData::SaveBoolData("bLang", true); }},
        {"LoadIntData", [] { ZuvoUserData::LoadIntData("UserXP", 0); }},
        {"LoadBoolData", [] { ZuvoUserData::LoadBoolData("bLang", false); }},
        {"getUserXP", [] { ZuvoDB::getUserXP(); }},
        {"setLanguage", [] { ZuvoDB::setLanguage(0); }},
    };
    // A plain value waits to be picked up, so a LoadIntData that got past the key check would add
    // a second key.
    store().setInt("UserXP", 7);
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Cleared before each call, because the previous failing call left the fallback key set
        // and this one would then succeed.
        ZuvoUserData::setKeyText("");
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Belum di init");
        }
        EXPECT_EQ(store().keys(), std::vector<std::string>{"UserXP"});
        // The failing call still derives the key, so the next call works.
        EXPECT_EQ(ZuvoUserData::keyText(), ZuvoUserData::fallbackKey());
    }
}

TEST_F(UserDataTest, ShortKeyTextCountsAsNotSet) {
    ZuvoUserData::setKeyText("abcd");
    EXPECT_THROW(ZuvoUserData::LoadIntData("UserXP", 0), std::invalid_argument);
    // Five characters are enough for a key. UserXP has six and cannot be encoded with it, but that
    // yields the default rather than an exception.
    ZuvoUserData::setKeyText("abcde");
    EXPECT_NO_THROW(ZuvoUserData::LoadIntData("UserXP", 0));
}

struct DecodeCase {
    const char* label;
    std::string stored;
    std::optional<std::string> decoded;
};

TEST_F(UserDataTest, DecodingStaysWithinTheKeyAndTheByte) {
    ZuvoUserData::setKeyText("kunci");
    // The key has five characters, and its k is 107. An empty number counts as 0, and 0 ^ 107 is k
    // itself. Only a number's low byte is used: 318 - 256 = 62 decodes to U, and 24 nines leave
    // 255, where 255 ^ 107 = 148, or \x94.
    const DecodeCase cases[] = {
        {"plain", "62O6O11O", std::string("Use")},
        {"any letter separates", "62x6Q11z", std::string("Use")},
        {"digits after the last separator", "62O6O11O123", std::string("Use")},
        {"empty number", "O", std::string("k")},
        {"long run of digits", std::string(24, '9') + "O", std::string("\x94")},
        {"low byte only", "318O", std::string("U")},
        {"as many characters as the key", "0O0O0O0O0O", std::string("kunci")},
        {"one more than the key", "0O0O0O0O0O0O", std::nullopt},
        {"nothing", "", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ZuvoUserData::_DecryptString(c.stored), c.decoded);
    }
}

TEST_F(UserDataTest, TextLongerThanTheKeyIsRefused) {
    ZuvoUserData::setKeyText("kunci");
    EXPECT_EQ(ZuvoUserData::_EncryptString("kunci", true), "0O0O0O0O0O");
    EXPECT_EQ(ZuvoUserData::_EncryptString("kuncix", true), std::nullopt);
    // Both names outrun the five-character key, with 8 and 6 characters, so the saves are dropped
    // without an exception and the store stays empty.
    ZuvoUserData::SaveIntData("LANGUAGE", 1);
    ZuvoUserData::SaveIntData("UserXP", 123456);
    EXPECT_EQ(store().size(), 0u);
    EXPECT_EQ(ZuvoUserData::LoadIntData("LANGUAGE", 1), 1);
}

TEST_F(UserDataTest, StoredTextLongerThanTheKeyLoadsAsTheDefault) {
    ZuvoUserData::setKeyText("kunci");
    store().setText("62O6O", "1a2b3c4d5e6f7g8h");
    EXPECT_EQ(ZuvoUserData::LoadIntData("Us", 42), 42);
}

TEST_F(UserDataTest, LongRunOfDigitsDecodesToItsLowByte) {
    ZuvoUserData::setKeyText("kunci");
    store().setText("62O6O", std::string(5000, '0') + "94x");
    EXPECT_EQ(ZuvoUserData::LoadIntData("Us", 42), 5);
    // 10^5000 is a multiple of 256, so 5000 nines leave the byte 255, just as 24 nines do.
    store().setText("62O6O", std::string(5000, '9') + "x");
    EXPECT_EQ(ZuvoUserData::_DecryptString(store().getText("62O6O")), std::string("\x94"));
}

TEST_F(UserDataTest, HugeDecodedNumbersClampToTheIntRange) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    // With at most 15 characters these texts fit the 19-character key, so only the number parsing
    // is at stake: it clamps at the ends of the range and reads 12abc up to the first non-digit.
    EXPECT_EQ(ZuvoUserData::_DecryptInt(*ZuvoUserData::_EncryptString("99999999999999", false)), INT_MAX);
    EXPECT_EQ(ZuvoUserData::_DecryptInt(*ZuvoUserData::_EncryptString("-99999999999999", false)), INT_MIN);
    EXPECT_EQ(ZuvoUserData::_DecryptInt(*ZuvoUserData::_EncryptString("12abc", false)), 12);
}

}  // namespace
