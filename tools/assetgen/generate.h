// The generator's stages beside the images: sounds, key files, fonts, the goodbye animation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

// Runs fn(i) for i in [0, n) on up to `jobs` threads.
void parallelFor(size_t n, int jobs, const std::function<void(size_t)>& fn);
// Runs a program (looked up in PATH) with its output discarded; true on exit status 0.
bool runProgram(const std::vector<std::string>& argv);

// Voices (both languages), effects and music as OGG Vorbis under out/sfx; unchanged recipes come
// from the cache folder.
void generateSounds(const Manifest& m, const std::string& out, const std::string& cache, int jobs,
                    std::vector<std::string>& errors);
// internal/data/aadt.zuvo and abdt.zuvo: the two halves of one zip archive.
bool generateKeyFiles(const std::string& out, std::string& error);
// spine/bye.json, bye.atlas, bye.png: the doctor waving goodbye (and a pose strip in contact/).
bool generateSkeleton(const std::string& out, const std::string& contact, std::string& error);
// fonts/*.ttf copied from the Debian font packages.
bool copyFonts(const std::string& out, std::string& error);

}  // namespace assetgen
