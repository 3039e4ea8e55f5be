// Reading the generated tree in tests: texture pack property lists, PNG sizes, whole files,
// sound loudness.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assettest {

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Pack {
    std::string name;                     // "TarvoKlinik-3"
    std::map<std::string, Frame> frames;  // by logical name
    int width = 0, height = 0;            // metadata size
    std::string texture;                  // metadata textureFileName
};

// Every pack (*.plist) of one folder, by name; a plist that does not parse gives an entry with
// no frames and width -1.
std::map<std::string, Pack> readPacks(const std::string& folder);
// Width and height from a PNG header; false when the file is not a PNG.
bool pngSize(const std::string& file, int& w, int& h);
std::string readFile(const std::string& file);
// Loudness of an Ogg Vorbis file in dBFS RMS over its whole length (decoded with oggdec); NaN
// when it cannot be decoded.
double oggRmsDbfs(const std::string& file);

}  // namespace assettest
