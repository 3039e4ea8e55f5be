// Progress records on top of the protected value store.
#include "persist/ZuvoDB.h"

#include <climits>
#include <string_view>

#include "persist/ZuvoUserData.h"

int ZuvoDB::getUserXP() { return ZuvoUserData::LoadIntData(VAR_USERXP, kDefaultUserXP); }

bool ZuvoDB::incrementUserXP() {
    const int xp = getUserXP();
    // Saturates instead of wrapping to a negative score.
    return ZuvoUserData::SaveIntData(VAR_USERXP, xp < INT_MAX ? xp + 1 : xp);
}

int ZuvoDB::getLanguage() { return ZuvoUserData::LoadIntData(VAR_LANGUAGE, kDefaultLanguage); }

bool ZuvoDB::setLanguage(int value) { return ZuvoUserData::SaveIntData(VAR_LANGUAGE, value); }

bool ZuvoDB::carriesProgress(const std::string& key) {
    if (key == VAR_USERXP) return true;
    constexpr std::string_view kDone = "done";
    if (key.size() <= kDone.size() || key.compare(0, kDone.size(), kDone) != 0) return false;
    for (size_t i = kDone.size(); i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}
