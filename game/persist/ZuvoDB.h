// The game's named progress records, kept in the protected value store.
#pragma once

#include <string>

class ZuvoDB {
public:
    static constexpr const char* VAR_USERXP = "UserXP";
    static constexpr const char* VAR_LANGUAGE = "LANGUAGE";
    static constexpr int kDefaultUserXP = 0;
    static constexpr int kDefaultLanguage = 1;  // a fresh installation starts in English

    // Stars earned since installation. The setters return false when the save failed.
    static int getUserXP();
    static bool incrementUserXP();
    // 0 Indonesian, 1 English.
    static int getLanguage();
    static bool setLanguage(int value);

    // The records a family would miss if lost: the stars ("UserXP") and a patient's done mark
    // ("done" and the patient index).
    static bool carriesProgress(const std::string& key);
};
