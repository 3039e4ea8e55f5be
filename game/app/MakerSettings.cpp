// The settings in force.
#include "app/MakerSettings.h"

MakerSettings& MakerSettings::current() {
    static MakerSettings settings;
    return settings;
}
