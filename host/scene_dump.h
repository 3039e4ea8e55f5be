// The scene tree as JSON, for the driver's dump command.
#pragma once

#include <string>

namespace lantern {
class Node;
}

namespace host {

struct DumpHeader {
    double time = 0;
    std::string scene;  // class of the running scene's main layer
    float screenWidth = 0, screenHeight = 0;
};

std::string dumpSceneJson(const DumpHeader& header, const lantern::Node* root);

}  // namespace host
