// Progress records on top of the protected value store.
#include "persist/ZuvoDB.h"

#include <climits>

#include "persist/ZuvoUserData.h"

int ZuvoDB::getUserXP() { return ZuvoUserData::LoadIntData(VAR_USERXP, kDefaultUserXP); }

bool ZuvoDB::incrementUserXP() {
    const int xp = getUserXP();
    // Saturates instead of wrapping to a negative score.
    return ZuvoUserData::SaveIntData(VAR_USERXP, xp < INT_MAX ? xp + 1 : xp);
}

int ZuvoDB::getLanguage() { return ZuvoUserData::LoadIntData(VAR_LANGUAGE, kDefaultLanguage); }

bool ZuvoDB::setLanguage(int value) { return ZuvoUserData::SaveIntData(VAR_LANGUAGE, value); }
