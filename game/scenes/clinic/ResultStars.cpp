// Hands the reward to ZuvoGUI::showResultBintang, or adds the points on its schedule.
#include "scenes/clinic/ResultStars.h"

#include <string>

#include "lantern/actions.h"
#include "lantern/layer.h"
#include "persist/ZuvoDB.h"

#if __has_include("scenes/front/ZuvoGUI.h")
#include "scenes/front/ZuvoGUI.h"
#define TK_HAVE_ZUVOGUI 1
#else
#define TK_HAVE_ZUVOGUI 0
#endif

bool ResultStars::drawsStars() { return TK_HAVE_ZUVOGUI != 0; }

void ResultStars::show(lantern::Layer* layer, int stars) {
    if (!layer) return;
#if TK_HAVE_ZUVOGUI
    ZuvoGUI::showResultBintang(layer, stars);
#else
    // Star i arrives after its growth (0.25 s), 0.1 + 0.5 i s, 0.5 s and the 0.5 s flight.
    for (int i = 0; i < stars; ++i) {
        float arrival = 0.25f + 0.1f + 0.5f * float(i) + 0.5f + 0.5f;
        layer->runAction(lantern::sequence({lantern::delay(arrival), lantern::callFunc([] { ZuvoDB::incrementUserXP(); })}));
    }
#endif
}
