// The clinic's shared state (the day's patients, the patient under treatment, the done marks,
// the chosen frame) and the image tables of the six patients.
#pragma once

#include <array>
#include <string>

class CustomVar {
public:
    static constexpr int kPatients = 6;
    static constexpr int kNotChosen = 10;
    static constexpr const char* kNames[kPatients] = {"Ali", "Cemanis", "Dika", "Mila", "Tito", "Shinta"};

    static int IdPelanggan;                 // patient under treatment, 1 to 6
    static std::array<int, 3> patient;      // the day's patients as indices 0 to 5; 10 = not chosen
    static std::array<int, 6> patientDone;  // 1 once that patient's treatment is finished today
    static std::array<int, 5> ItemDone;     // 1 once that examination step is done
    static int fromMenu;
    static int fromPilihFrame;
    static int indexFrame;  // chosen spectacle frame, -1 none
    static int rabunState;  // 1 mild, 2 severe short sight
    static float scalePupilKanan;
    static float scalePupilKiri;
    static int lastRandom;         // complaint last drawn, 0 before the first
    static std::string pathScale;  // "" or "_scaled"

    // Image tables: "SceneChara/<prefix><id><name>[A|B].png"; paired tables index 2(id-1) (+1 for B).
    static const std::array<std::string, 6> Badan;
    static const std::array<std::string, 12> Mata;
    static const std::array<std::string, 12> KelopakNew;
    static const std::array<std::string, 12> IritasiNew;
    static const std::array<std::string, 12> MataMalas;
    // Smiling, in pain, startled.
    static const std::array<std::string, 3> Mulut;
    static const std::array<std::string, 3> MulutCemanis;

    // Back to the values at load.
    static void reset();
};
