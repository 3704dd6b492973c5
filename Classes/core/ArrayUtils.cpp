/*
 * Subtracts and copies arrays of boxed ints, and combines reward lines that share type, id and
 * extra value. Subtraction and copying normally fill a new array, but diff hands back its own
 * first argument when there is nothing to subtract, so changing that result changes the input.
 * Merging works in place on target and on the amounts of its lines.
 */
#include "core/ArrayUtils.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <vector>

#include "data/UserResourceData.h"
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
        // Duplicates that survive are all kept: [1, 1, 2, 3] without [2] gives [1, 1, 3].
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

engine::Array* ArrayUtils::mergeUserResourceDataArray(engine::Array* target, const engine::Array* extra) {
    if (!target || !extra) return target;
    const engine::Array::ItemList lines = extra->items();  // extra may be target itself
    // A line appended here can be matched by later ones: two equal-keyed lines of 3 and 4, absent
    // from target, end as one line of 7.
    for (engine::Object* object : lines) {
        auto* line = engine::as<UserResourceData>(object);
        if (!line) continue;
        bool merged = false;
        for (engine::Object* heldObject : *target) {
            auto* held = engine::as<UserResourceData>(heldObject);
            if (!held || held->getType() != line->getType() || held->getId() != line->getId() ||
                held->getExtra() != line->getExtra())
                continue;
            // Added in 64 bits because int overflow is undefined, then clamped: 2147483647 plus 1
            // stays 2147483647.
            const long long sum = static_cast<long long>(held->getAmount()) + line->getAmount();
            held->setAmount(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
            merged = true;
        }
        if (!merged) target->add(line);
    }
    return target;
}

std::string ArrayUtils::mergeUserResourceDataString(const engine::Array* lines) {
    std::string text;
    if (!lines) return text;
    for (const engine::Object* object : *lines) {
        if (const auto* line = engine::as<UserResourceData>(object)) text += line->getShowText() + "\n";
    }
    return text;
}
