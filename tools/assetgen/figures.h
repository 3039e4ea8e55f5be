// Review sheets of the six assembled patient figures (body, eyes, pupils, mouth by the placement
// table), alone and as the examination scenes place them with a spectacle frame.
#pragma once

#include <string>
#include <vector>

#include "atlas.h"
#include "manifest.h"

namespace assetgen {

bool writeFigureSheets(const Manifest& m, const std::vector<Rendered>& fullSet, const std::string& folder,
                       std::string& error);

}  // namespace assetgen
