#pragma once

#include "engine/base/Object.h"

/// Stands for a JSON null inside server arrays; readers skip a record that is this marker.
class NullObject : public engine::Object {
public:
    /// A new marker, autoreleased.
    static NullObject* create();
    virtual bool init() { return true; }

    /// True when `object` is a null marker.
    static bool isNull(const engine::Object* object) { return engine::as<NullObject>(object) != nullptr; }
};
