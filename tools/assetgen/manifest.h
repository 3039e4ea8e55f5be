// The asset manifest: every image (name, pack, size in points, drawing recipe) and every sound,
// read from the text sources in assets/ with their loops expanded.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

using Params = std::map<std::string, std::string>;

struct ImageEntry {
    std::string name;  // logical name, e.g. "SceneMenu/ButtonPlay1.png" or "internal/Loader.png"
    std::string pack;  // "SceneSplash", "Riwayat1_0", "num" (a numbered pack) or "loose"
    int width = 0;     // design points = pixels in the full set
    int height = 0;
    std::string recipe;  // drawing function id
    Params params;
    std::string where;  // file:line, for messages
};

struct SoundEntry {
    std::string name;  // below sfx/ without extension: "touch", "title_sub1"
    std::string kind;  // "voice", "effect" or "music"
    Params params;     // voice: id=, en=, len_id=, len_en=, pitch=; effect: sox=; music: style=; any: level=
    std::string where;
};

struct Manifest {
    std::vector<ImageEntry> images;
    std::vector<SoundEntry> sounds;
    // Loudness of each sound group in dBFS RMS, from the "levels" statement: voice=, effect=,
    // music=; an entry's own level= wins.
    Params soundLevels;
    // How voice lines are spoken unless a line says otherwise, from the "voices" statement:
    // variant_id=, variant_en= (espeak-ng variants), speed_id=, speed_en= (words per minute as
    // espeak-ng counts them), filter= (sox effects after the speech).
    Params voiceDefaults;
    std::vector<std::string> errors;
    // @let values; a file sees those of the files read before it (in name order) as well as its own.
    std::map<std::string, std::string> lets;
};

// Reads every *.txt file of the folder, in name order, into one manifest.
Manifest loadManifest(const std::string& folder);

// Parses one source text; `origin` names it in messages.
void parseManifestText(const std::string& text, const std::string& origin, Manifest& out);

std::string param(const Params& p, const std::string& key, const std::string& fallback = "");
double paramNum(const Params& p, const std::string& key, double fallback = 0.0);

// Whether the image belongs in the full set ("tpack", "internal") or the half-resolution one; an
// "only=full" or "only=scaled" entry is drawn for that set alone (the splash background of each
// device class).
bool inImageSet(const ImageEntry& image, bool scaledSet);
}  // namespace assetgen
