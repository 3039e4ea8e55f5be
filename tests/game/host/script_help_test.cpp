// The script commands' table and the help written from it: each row's usage names its arguments,
// and the help lists every command, wrapped.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "script.h"
#include "script_help.h"

namespace {

TEST(ScriptHelp, EachRowsUsageNamesItsArgumentsOptionalOnesBracketed) {
    for (const auto& c : host::scriptCommands()) {
        std::istringstream in(c.usage);
        size_t words = 0, bracketed = 0;
        for (std::string w; in >> w; ++words) bracketed += w.front() == '[' && w.back() == ']';
        EXPECT_EQ(words, std::strlen(c.required) + std::strlen(c.optional)) << c.name;
        EXPECT_EQ(bracketed, std::strlen(c.optional)) << c.name;
    }
}

TEST(ScriptHelp, ListsEveryCommandWithItsUsageWithinOneHundredColumns) {
    const std::string help = host::scriptHelpText();
    for (const auto& c : host::scriptCommands()) {
        EXPECT_NE(help.find("\n  " + std::string(c.name) + (*c.usage ? " " : "") + c.usage), std::string::npos)
            << c.name;
        std::istringstream words(c.help);
        for (std::string w; words >> w;) EXPECT_NE(help.find(w), std::string::npos) << c.name << ": " << w;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

// A line of each row's required arguments (1 for a number or a word, a choice's first word) is
// taken by the parser as that row; an unlisted command is not.
TEST(ScriptHelp, TheParserTakesEachRowAsListed) {
    std::string error;
    const auto rows = host::scriptCommands();
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto& c = rows[row];
        std::istringstream choices(c.choices);
        std::string line = c.name;
        for (const char* k = c.required; *k; ++k) {
            std::string set;
            if (*k == 'c') choices >> set;
            line += " " + (*k == 'c' ? set.substr(0, set.find('|')) : std::string("1"));
        }
        const auto parsed = host::parseScriptLine(line, 1, error);
        ASSERT_TRUE(parsed) << line << ": " << error;
        EXPECT_EQ(parsed->row, row) << line;
    }
    EXPECT_FALSE(host::parseScriptLine("no-such-command", 1, error));
}

}  // namespace
