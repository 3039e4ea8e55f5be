// The settings in force and the store domain rule.
#include "app/MakerSettings.h"

std::string MakerSettings::effectiveStoreDomain() const {
    if (!storeDomain.empty()) return storeDomain;
    std::string rest = storeBase;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    return rest.substr(0, rest.find('/'));
}

MakerSettings& MakerSettings::current() {
    static MakerSettings settings;
    return settings;
}
