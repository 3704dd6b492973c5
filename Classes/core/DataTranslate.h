#pragma once

#include <string>

namespace engine {
class Array;
class Dictionary;
class Object;
}  // namespace engine

/// Typed assignment of one boxed value into a record field, as records read server arrays
/// positionally. A null destination logs "Error! Empty variabel!" and assigns nothing. A value
/// that is missing (null) or a JSON null leaves the field as it is; a value of another type
/// than the field's is refused with a log line and leaves it too.
class DataTranslate {
public:
    DataTranslate() = delete;

    static void DoAssignment(const engine::Object* value, int* destination);
    static void DoAssignment(const engine::Object* value, bool* destination);
    static void DoAssignment(const engine::Object* value, std::string* destination);
    /// Stores the array, retained; the array held before is released.
    static void DoAssignment(engine::Object* value, engine::Array** destination);
    /// Stores the dictionary; retained (and the one held before released) only when `retain`.
    static void DoAssignment(engine::Object* value, engine::Dictionary** destination, bool retain);
};
