// The routing table's scenes. Treatments land on their own branches: a scene whose header is in
// its folder is used, any other opens the placeholder that names it.
#include "scenes/clinic/TreatmentRoutes.h"

#include "core/GlobalVar.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/clinic/ScenePlaceholderTreatment.h"
#include "scenes/clinic/SceneRiwayatPasien.h"

#if __has_include("scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h")
#include "scenes/treatments/mild/SceneRabunRingan1HalamanUtama.h"
#define TK_MAKE_SCENE_MILD() SceneRabunRingan1HalamanUtama::scene()
#else
#define TK_MAKE_SCENE_MILD() ScenePlaceholderTreatment::scene("SceneRabunRingan1HalamanUtama")
#endif
#if __has_include("scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h")
#include "scenes/treatments/severe/SceneRabunBerat1HalamanUtama.h"
#define TK_MAKE_SCENE_SEVERE() SceneRabunBerat1HalamanUtama::scene()
#else
#define TK_MAKE_SCENE_SEVERE() ScenePlaceholderTreatment::scene("SceneRabunBerat1HalamanUtama")
#endif
#if __has_include("scenes/treatments/irritation/SceneIritasi1HalamanUtama.h")
#include "scenes/treatments/irritation/SceneIritasi1HalamanUtama.h"
#define TK_MAKE_SCENE_IRRITATION() SceneIritasi1HalamanUtama::scene()
#else
#define TK_MAKE_SCENE_IRRITATION() ScenePlaceholderTreatment::scene("SceneIritasi1HalamanUtama")
#endif
#if __has_include("scenes/treatments/discharge/Belek1HalamanUtama.h")
#include "scenes/treatments/discharge/Belek1HalamanUtama.h"
#define TK_MAKE_SCENE_DISCHARGE() Belek1HalamanUtama::scene()
#else
#define TK_MAKE_SCENE_DISCHARGE() ScenePlaceholderTreatment::scene("Belek1HalamanUtama")
#endif
#if __has_include("scenes/treatments/squint/SceneJuling1HalamanUtama.h")
#include "scenes/treatments/squint/SceneJuling1HalamanUtama.h"
#define TK_MAKE_SCENE_SQUINT() SceneJuling1HalamanUtama::scene()
#else
#define TK_MAKE_SCENE_SQUINT() ScenePlaceholderTreatment::scene("SceneJuling1HalamanUtama")
#endif
#if __has_include("scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h")
#include "scenes/treatments/lazyeye/ScenemataMalas1HalamanUtama.h"
#define TK_MAKE_SCENE_LAZYEYE() ScenemataMalas1HalamanUtama::scene()
#else
#define TK_MAKE_SCENE_LAZYEYE() ScenePlaceholderTreatment::scene("ScenemataMalas1HalamanUtama")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan2KartuSnelen.h")
#include "scenes/treatments/mild/SceneRabunRingan2KartuSnelen.h"
#define TK_MAKE_SCENE_SNELLEN() SceneRabunRingan2KartuSnelen::scene()
#else
#define TK_MAKE_SCENE_SNELLEN() ScenePlaceholderTreatment::scene("SceneRabunRingan2KartuSnelen")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan3PeriksaVisualA.h")
#include "scenes/treatments/mild/SceneRabunRingan3PeriksaVisualA.h"
#define TK_MAKE_SCENE_SILHOUETTE() SceneRabunRingan3PeriksaVisualA::scene()
#else
#define TK_MAKE_SCENE_SILHOUETTE() ScenePlaceholderTreatment::scene("SceneRabunRingan3PeriksaVisualA")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan3PeriksaVisualB.h")
#include "scenes/treatments/mild/SceneRabunRingan3PeriksaVisualB.h"
#define TK_MAKE_SCENE_FINGERS() SceneRabunRingan3PeriksaVisualB::scene()
#else
#define TK_MAKE_SCENE_FINGERS() ScenePlaceholderTreatment::scene("SceneRabunRingan3PeriksaVisualB")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h")
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaA.h"
#define TK_MAKE_SCENE_PLATES() SceneRabunRingan5TesWarnaA::scene()
#else
#define TK_MAKE_SCENE_PLATES() ScenePlaceholderTreatment::scene("SceneRabunRingan5TesWarnaA")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan5TesWarnaB.h")
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaB.h"
#define TK_MAKE_SCENE_MATCHING() SceneRabunRingan5TesWarnaB::scene()
#else
#define TK_MAKE_SCENE_MATCHING() ScenePlaceholderTreatment::scene("SceneRabunRingan5TesWarnaB")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan7Lensa.h")
#include "scenes/treatments/mild/SceneRabunRingan7Lensa.h"
#define TK_MAKE_SCENE_LENS() SceneRabunRingan7Lensa::scene()
#else
#define TK_MAKE_SCENE_LENS() ScenePlaceholderTreatment::scene("SceneRabunRingan7Lensa")
#endif
#if __has_include("scenes/treatments/mild/SceneRabunRingan8PilihFrame.h")
#include "scenes/treatments/mild/SceneRabunRingan8PilihFrame.h"
#define TK_MAKE_SCENE_FRAME() SceneRabunRingan8PilihFrame::scene()
#else
#define TK_MAKE_SCENE_FRAME() ScenePlaceholderTreatment::scene("SceneRabunRingan8PilihFrame")
#endif
#if __has_include("scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h")
#include "scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h"
#define TK_MAKE_SCENE_MUSCLE() SceneRabunBerat3TestOtotMata::scene()
#else
#define TK_MAKE_SCENE_MUSCLE() ScenePlaceholderTreatment::scene("SceneRabunBerat3TestOtotMata")
#endif
#if __has_include("scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h")
#include "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"
#define TK_MAKE_SCENE_ACUITY() SceneRabunBerat4TesKetajamanMata::scene()
#else
#define TK_MAKE_SCENE_ACUITY() ScenePlaceholderTreatment::scene("SceneRabunBerat4TesKetajamanMata")
#endif
#if __has_include("scenes/treatments/lazyeye/SceneMataMalasKetelitian.h")
#include "scenes/treatments/lazyeye/SceneMataMalasKetelitian.h"
#define TK_MAKE_SCENE_ACCURACY() SceneMataMalasKetelitian::scene()
#else
#define TK_MAKE_SCENE_ACCURACY() ScenePlaceholderTreatment::scene("SceneMataMalasKetelitian")
#endif

RouteColumn routeColumnOf(Treatment t) {
    switch (t) {
        case Treatment::Severe: return kColumnSevere;
        case Treatment::Mild: return kColumnMild;
        case Treatment::LazyEye: return kColumnLazyEye;
        case Treatment::Discharge:
        case Treatment::Irritation:
        case Treatment::Squint: break;
    }
    return kColumnCommon;
}

RouteCell routeCell(Treatment t, int code) {
    if (code < 1 || code > kRouteCodes) return {};
    return kTreatmentRoutes[size_t(code - 1)][size_t(routeColumnOf(t))];
}

lantern::ScenePtr sceneFor(Destination d) {
    switch (d) {
        case Destination::None: return nullptr;
        case Destination::Roster: return SceneDaftarPasien::scene();
        case Destination::History: return SceneRiwayatPasien::scene();
        case Destination::SnellenChart: return TK_MAKE_SCENE_SNELLEN();
        // 1: the silhouette check, 2: the finger count.
        case Destination::VisionCheck:
            return GlobalVar::getRandom(1, 2) == 1 ? TK_MAKE_SCENE_SILHOUETTE() : TK_MAKE_SCENE_FINGERS();
        // 1: the colour plate drawing, 2: the picture matching.
        case Destination::ColourTest:
            return GlobalVar::getRandom(1, 2) == 1 ? TK_MAKE_SCENE_PLATES() : TK_MAKE_SCENE_MATCHING();
        case Destination::EyeMuscle: return TK_MAKE_SCENE_MUSCLE();
        case Destination::Acuity: return TK_MAKE_SCENE_ACUITY();
        case Destination::LensFitting: return TK_MAKE_SCENE_LENS();
        case Destination::FrameChoice: return TK_MAKE_SCENE_FRAME();
        case Destination::AccuracyGame: return TK_MAKE_SCENE_ACCURACY();
    }
    return nullptr;
}

lantern::ScenePtr sceneForComplaint(int complaint) {
    switch (complaint) {
        case 1: return TK_MAKE_SCENE_MILD();
        case 2: return TK_MAKE_SCENE_SEVERE();
        case 3: return TK_MAKE_SCENE_IRRITATION();
        case 4: return TK_MAKE_SCENE_DISCHARGE();
        case 5: return TK_MAKE_SCENE_SQUINT();
        case 6: return TK_MAKE_SCENE_LAZYEYE();
        default: return ScenePlaceholderTreatment::scene(complaint);
    }
}
