#pragma once

#include <string>
#include <type_traits>

#include "engine/base/Array.h"

/// Typed element access, boxing, search and removal over engine arrays, as server data and
/// records use them. Reads are bounds- and type-checked and give a default instead.
class ArrayFactory {
public:
    ArrayFactory() = delete;

    /// A new empty array holding one reference for the caller (who releases it).
    [[nodiscard]] static engine::Array* create();
    /// A new array of the given objects up to the first null, holding one reference for the
    /// caller; null when the first object is null.
    template <class... Rest>
    [[nodiscard]] static engine::Array* create(engine::Object* first, Rest*... rest);

    /// The boxed int at `index`; -1 for a null array, an index out of range (logged
    /// "ArrayFactory: Array over flow") or an element that is not a boxed int.
    [[nodiscard]] static int getInt(const engine::Array* array, int index);
    /// The boxed string's text at `index`; "" in the cases where getInt gives -1.
    [[nodiscard]] static std::string getChar(const engine::Array* array, int index);

    /// New autoreleased boxed values.
    [[nodiscard]] static engine::Object* objectMake(int value);
    [[nodiscard]] static engine::Object* objectMake(const std::string& value);
    [[nodiscard]] static engine::Object* objectMake(const char* value);
    [[nodiscard]] static engine::Object* objectMake(bool value);

    /// Index of the first boxed int equal to `value`; -1 when none or for a null array.
    [[nodiscard]] static int IndexOf(const engine::Array* array, int value);
    /// Removes up to `count` elements from `index` on (nothing when `index` is out of range).
    static void splice(engine::Array* array, int index, int count);
    /// Removes the first element and returns it, autoreleased so that it stays valid to the
    /// end of the frame even when the array held the only reference; null for a null or
    /// empty array.
    static engine::Object* shift(engine::Array* array);

private:
    /// Appends `objects` to a new caller-owned array, stopping at the first null.
    static engine::Array* createUpToNull(std::initializer_list<engine::Object*> objects);
};

template <class... Rest>
engine::Array* ArrayFactory::create(engine::Object* first, Rest*... rest) {
    static_assert((std::is_convertible_v<Rest*, engine::Object*> && ...), "ArrayFactory::create takes engine objects");
    return createUpToNull({first, static_cast<engine::Object*>(rest)...});
}
