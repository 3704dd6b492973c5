#pragma once

#include "engine/base/Object.h"

/// A shared object two card-enhancement panels hold; it carries nothing.
class CommonInfoBus : public engine::Object {
public:
    /// A new bus, autoreleased.
    static CommonInfoBus* create() { return static_cast<CommonInfoBus*>((new CommonInfoBus())->autorelease()); }

private:
    CommonInfoBus() = default;
};
