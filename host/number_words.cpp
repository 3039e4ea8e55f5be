// Number words of both languages.
#include "number_words.h"

#include <array>

namespace host {
namespace {

// Indexed by the number itself; english() reads it for 0 to 19 and again for the ones digit of
// larger numbers.
constexpr std::array<const char*, 20> kEnglishSmall = {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; entries 0 and 1 are never read, because english() returns earlier for
// numbers below 20.
constexpr std::array<const char*, 10> kEnglishTens = {"",      "",      "twenty",  "thirty", "forty",
                                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<const char*, 10> kIndonesianDigits = {"nol",  "satu", "dua",   "tiga",    "empat",
                                                           "lima", "enam", "tujuh", "delapan", "sembilan"};

// 42 gives "forty" from the tens digit 4, then "-two"; 40 has no ones digit to add and stays
// "forty".
std::string english(int n) {
    if (n < 20) return kEnglishSmall[size_t(n)];
    std::string words = kEnglishTens[size_t(n / 10)];
    if (n % 10) words += std::string("-") + kEnglishSmall[size_t(n % 10)];
    return words;
}

// 10 and 11 have words of their own; 15 becomes "lima belas" and 42 "empat puluh dua".
std::string indonesian(int n) {
    if (n < 10) return kIndonesianDigits[size_t(n)];
    if (n == 10) return "sepuluh";
    if (n == 11) return "sebelas";
    if (n < 20) return std::string(kIndonesianDigits[size_t(n % 10)]) + " belas";
    std::string words = n / 10 == 1 ? "sepuluh" : std::string(kIndonesianDigits[size_t(n / 10)]) + " puluh";
    if (n % 10) words += std::string(" ") + kIndonesianDigits[size_t(n % 10)];
    return words;
}

}  // namespace

std::string numberInWords(int n, int language) {
    // Keeps the table lookups in bounds: -3 comes back as "-3" and 100 as "100".
    if (n < 0 || n > 99) return std::to_string(n);
    return language == 1 ? english(n) : indonesian(n);
}

}  // namespace host
