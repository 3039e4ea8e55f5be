// Clinic state at its initial values and the generated patient image tables.
#include "core/CustomVar.h"

namespace {

// Holds the clinic's state in static members and builds the patients' image paths once, during
// static initialisation. The state's starting values stand both in the definitions and in reset(),
// and the two lists must agree, or a relaunch in the same process would start differently from the
// first. The image tables are const and outlive every reset.
constexpr float kPupilScale = 1.15f;

// The id counts from 1 while kNames counts from 0: ("Mata", 3, "B") gives
// "SceneChara/Mata3DikaB.png". An id outside 1 to 6 would read beyond the names.
std::string charaImage(const char* prefix, int id, const char* suffix) {
    return std::string("SceneChara/") + prefix + std::to_string(id) + CustomVar::kNames[id - 1] + suffix + ".png";
}

std::array<std::string, 6> singleTable(const char* prefix) {
    std::array<std::string, 6> t;
    for (int id = 1; id <= 6; ++id) t[size_t(id - 1)] = charaImage(prefix, id, "");
    return t;
}

std::array<std::string, 12> pairedTable(const char* prefix) {
    std::array<std::string, 12> t;
    for (int id = 1; id <= 6; ++id) {
        // Patient 3 fills slots 4 (A) and 5 (B).
        t[2 * size_t(id - 1)] = charaImage(prefix, id, "A");
        t[2 * size_t(id - 1) + 1] = charaImage(prefix, id, "B");
    }
    return t;
}

}  // namespace

int CustomVar::IdPelanggan = 1;
// Zero cannot mark an empty place, because it is the first patient's index.
std::array<int, 3> CustomVar::patient = {kNotChosen, kNotChosen, kNotChosen};
std::array<int, 6> CustomVar::patientDone = {};
std::array<int, 5> CustomVar::ItemDone = {};
int CustomVar::fromMenu = 0;
int CustomVar::fromPilihFrame = 0;
int CustomVar::indexFrame = -1;
int CustomVar::rabunState = 1;
float CustomVar::scalePupilKanan = kPupilScale;
float CustomVar::scalePupilKiri = kPupilScale;
int CustomVar::lastRandom = 0;
std::string CustomVar::pathScale;

const std::array<std::string, 6> CustomVar::Badan = singleTable("Badan");
const std::array<std::string, 12> CustomVar::Mata = pairedTable("Mata");
const std::array<std::string, 12> CustomVar::KelopakNew = pairedTable("Kelopak");
const std::array<std::string, 12> CustomVar::IritasiNew = pairedTable("Iritasi");
const std::array<std::string, 12> CustomVar::MataMalas = pairedTable("MataMalas");
const std::array<std::string, 3> CustomVar::Mulut = {"SceneChara/Mulut1Senyum.png", "SceneChara/Mulut2Kesakitan.png",
                                                     "SceneChara/Mulut3Kaget.png"};
// Same order of expressions as Mulut, so one index fits both tables.
const std::array<std::string, 3> CustomVar::MulutCemanis = {
    "SceneChara/Mulut1CemanisSenyum.png", "SceneChara/Mulut2CemanisKesakitan.png", "SceneChara/Mulut3CemanisKaget.png"};

void CustomVar::reset() {
    IdPelanggan = 1;
    patient = {kNotChosen, kNotChosen, kNotChosen};
    patientDone = {};
    ItemDone = {};
    fromMenu = 0;
    fromPilihFrame = 0;
    indexFrame = -1;
    rabunState = 1;
    scalePupilKanan = kPupilScale;
    scalePupilKiri = kPupilScale;
    lastRandom = 0;
    pathScale.clear();
}
