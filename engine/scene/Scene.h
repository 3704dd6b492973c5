#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what the director shows: design-sized, at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
