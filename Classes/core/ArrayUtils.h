#pragma once

#include <string>

namespace engine {
class Array;
}

/// Set operations over arrays of boxed ints, and the merging of reward lines.
class ArrayUtils {
public:
    ArrayUtils() = delete;

    /// The elements of `a` whose int value is not among the int values of `b`, in a's order,
    /// in a new autoreleased array; `a` itself when `b` is null, an empty array when `a` is
    /// null. Elements that are not boxed ints never match.
    [[nodiscard]] static engine::Array* diff(engine::Array* a, const engine::Array* b);
    /// A new autoreleased array of new boxed ints with the int values of `a` (-1 for an
    /// element that is not a boxed int); empty for a null `a`.
    [[nodiscard]] static engine::Array* copySimpleArray(const engine::Array* a);

    /// Adds the reward lines (`UserResourceData`) of `extra` to `target`: a line whose type, id
    /// and extra value match lines of target adds its amount to each of them, any other line is
    /// appended. Elements that are not lines are skipped. Returns target (null for null).
    static engine::Array* mergeUserResourceDataArray(engine::Array* target, const engine::Array* extra);
    /// The display texts of the lines, each followed by a line feed, concatenated.
    [[nodiscard]] static std::string mergeUserResourceDataString(const engine::Array* lines);
};
