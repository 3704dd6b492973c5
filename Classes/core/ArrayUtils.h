#pragma once

namespace engine {
class Array;
}

/// Set operations over arrays of boxed ints.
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
};
