// The root of one screen's tree; the stage runs one scene at a time.
#pragma once

#include <memory>
#include <string>

#include "lantern/node.h"

namespace lantern {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create() { return make<Scene>(); }

    void init() override;
    std::string typeName() const override { return "Scene"; }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace lantern
