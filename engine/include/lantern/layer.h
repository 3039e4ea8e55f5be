// A full-screen container node: its origin sits at its position (the anchor is ignored for
// placement) and its content size is the visible size. Game screens derive from it.
#pragma once

#include <memory>
#include <string>

#include "lantern/node.h"

namespace lantern {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create() { return make<Layer>(); }

    // Derived screens that override init() call Layer::init() first.
    void init() override;
    std::string typeName() const override { return "Layer"; }
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace lantern
