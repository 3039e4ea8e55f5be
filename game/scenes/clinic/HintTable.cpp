// The hint rows. Every voice named here is a line of assets/sounds.txt.
#include "scenes/clinic/HintTable.h"

namespace {

// Answers what a stuck player should be shown and told, from two constant tables searched by name.
// A screen's row is found by its name; where it asks for the next tool, the line comes from the
// second table, found by the tool's icon. Both searches run from the top and give null when no row
// matches.
constexpr ScreenHint kScreens[] = {
    // The six treatments' main scenes: the next tool to pick up.
    {"SceneRabunRingan1HalamanUtama", HintPoint::NextTool, nullptr, nullptr},
    {"SceneRabunBerat1HalamanUtama", HintPoint::NextTool, nullptr, nullptr},
    {"SceneIritasi1HalamanUtama", HintPoint::NextTool, nullptr, nullptr},
    {"Belek1HalamanUtama", HintPoint::NextTool, nullptr, nullptr},
    {"SceneJuling1HalamanUtama", HintPoint::NextTool, nullptr, nullptr},
    {"ScenemataMalas1HalamanUtama", HintPoint::NextTool, nullptr, nullptr},
    // The sub-tests.
    {"SceneJuling3TesFokus", HintPoint::Image, "SceneJuling3TesFokus/ObjekFokus.png", "sfx/hint_tilt"},
    {"SceneRabunBerat3TestOtotMata", HintPoint::Image, "ButtonNavigator1.png", "sfx/hint_push"},
    {"SceneRabunBerat4TesKetajamanMata", HintPoint::Image, "ButtonNavigator1.png", "sfx/hint_slide"},
    {"SceneMataMalasKetelitian", HintPoint::Nothing, nullptr, "sfx/hint_fruit"},
    {"SceneRabunRingan2KartuSnelen", HintPoint::Nothing, nullptr, "sfx/hint_letter"},
    {"SceneRabunRingan3PeriksaVisualA", HintPoint::Nothing, nullptr, "sfx/hint_answer"},
    {"SceneRabunRingan3PeriksaVisualB", HintPoint::Nothing, nullptr, "sfx/hint_answer"},
    {"SceneRabunRingan5TesWarnaA", HintPoint::Nothing, nullptr, "sfx/hint_trace"},
    {"SceneRabunRingan5TesWarnaB", HintPoint::Nothing, nullptr, "sfx/hint_join"},
    {"SceneRabunRingan7Lensa", HintPoint::Nothing, nullptr, "sfx/hint_putlens"},
    {"SceneRabunRingan8PilihFrame", HintPoint::Nothing, nullptr, "sfx/hint_frame"},
};

// The key is the icon's exact file name, so a tool whose icon is renamed loses its line until its
// row follows. Two icons may share a voice, as both machine glasses do.
constexpr ToolHint kTools[] = {
    {"IconPipet1.png", "sfx/hint_pipette"},
    {"IconTisu.png", "sfx/hint_tissue"},
    {"IconLup.png", "sfx/hint_magnifier"},
    {"IconLaser.png", "sfx/hint_laser"},
    {"IconPinset.png", "sfx/hint_tweezers"},
    {"IconCottonBud1.png", "sfx/hint_cottonbud"},
    {"IconSenter.png", "sfx/hint_torch"},
    {"IconKacaMataMesin.png", "sfx/hint_glasses"},
    {"IconKacaMataMesin2.png", "sfx/hint_glasses"},
    {"IconAlatSnelen.png", "sfx/hint_chart"},
    {"IconVisual.png", "sfx/hint_vision"},
    {"IconWarna.png", "sfx/hint_colour"},
    {"IconLensa.png", "sfx/hint_lens"},
    {"IconFrame.png", "sfx/hint_frame"},
    {"IconTesOtotMata.png", "sfx/hint_eyemuscle"},
    {"IconTesPenglihatan.png", "sfx/hint_acuity"},
};

}  // namespace

// The view covers static data, so callers may keep it.
std::span<const ScreenHint> screenHints() { return kScreens; }
std::span<const ToolHint> toolHints() { return kTools; }

const ScreenHint* hintFor(const std::string& screen) {
    for (const ScreenHint& row : kScreens) {
        // Compares the text, including its case, not the pointers. The returned address lies in
        // the static table and must not be freed.
        if (screen == row.screen) return &row;
    }
    return nullptr;
}

// Takes the icon's name, not the screen's. Null means the tool has no line, so check it before
// building a string from it.
const char* toolHintVoice(const std::string& icon) {
    for (const ToolHint& row : kTools) {
        if (icon == row.icon) return row.voice;
    }
    return nullptr;
}
