// The stand-in roster's way back to the menu theme.
#include "scenes/clinic/SceneDaftarPasien.h"

#include "audio/ZuvoAudio.h"

void SceneDaftarPasien::beforeMenu() const {
    ZuvoAudio::stopBackgroundMusic();
    ZuvoAudio::playMainTheme();
}
