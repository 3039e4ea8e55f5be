// How long a sound file plays, told from its headers before it is decoded into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

// Seconds of an Ogg Vorbis or Opus stream: the last page's granule position over the sample
// rate of the identification header. nullopt when the bytes are not such a stream.
std::optional<double> oggSeconds(const std::vector<uint8_t>& bytes);

// Effects are decoded whole into memory, so their length is capped: the game's longest is under
// 5 s; a minute is far beyond any effect or spoken line, and at most about 10 MB decoded.
constexpr double kMaxEffectSeconds = 60;
// Other formats (uncompressed, about 10 MB a minute) are judged by the file's size.
constexpr uint64_t kMaxEffectFileBytes = 16ull << 20;

// Why the effect file may not be decoded (too long, too large, unreadable), or nullopt.
std::optional<std::string> effectLengthProblem(const std::string& fullPath);

}  // namespace lantern
