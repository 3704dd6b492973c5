#include "core/ArrayUtils.h"

#include <unordered_set>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

engine::Array* ArrayUtils::diff(engine::Array* a, const engine::Array* b) {
    if (!a) return engine::Array::create();
    if (!b) return a;
    std::unordered_set<int> excluded;
    for (const engine::Object* object : *b)
        if (const auto* value = engine::as<engine::Integer>(object)) excluded.insert(value->getValue());
    engine::Array* result = engine::Array::create();
    for (engine::Object* object : *a) {
        const auto* value = engine::as<engine::Integer>(object);
        if (!value || excluded.count(value->getValue()) == 0) result->add(object);
    }
    return result;
}

engine::Array* ArrayUtils::copySimpleArray(const engine::Array* a) {
    engine::Array* result = engine::Array::create();
    if (!a) return result;
    for (const engine::Object* object : *a) {
        const auto* value = engine::as<engine::Integer>(object);
        result->add(engine::Integer::create(value ? value->getValue() : -1));
    }
    return result;
}
