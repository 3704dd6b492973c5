/*
 * Unpacks boxed values into plain fields. Every overload passes its value and destination to
 * `typed`, which does the checks and the logging, and writes only when a non-null result comes
 * back. A field therefore keeps its default when its value is unusable.
 */
#include "core/DataTranslate.h"

#include "core/NullObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

/// The value as a T, or null: quietly for a missing value or a JSON null, logged for a value
/// of another type, and logged when there is no destination.
template <class T, class Value>
T* typed(Value* value, const void* destination, const char* expected) {
    // Tested before the value, so a null destination is logged even when the value is missing too.
    if (!destination) {
        engine::log("Error! Empty variabel!");
        return nullptr;
    }
    // Must precede the cast, or a JSON null would be logged as a wrong type.
    if (!value || NullObject::isNull(value)) return nullptr;
    T* typedValue = engine::as<T>(value);
    if (!typedValue) engine::log("DataTranslate: expected %s, refused a value of another type", expected);
    return typedValue;
}

}  // namespace

void DataTranslate::DoAssignment(const engine::Object* value, int* destination) {
    if (const auto* boxed = typed<const engine::Integer>(value, destination, "an int"))
        *destination = boxed->getValue();
}

void DataTranslate::DoAssignment(const engine::Object* value, bool* destination) {
    if (const auto* boxed = typed<const engine::Bool>(value, destination, "a bool")) *destination = boxed->getValue();
}

void DataTranslate::DoAssignment(const engine::Object* value, std::string* destination) {
    if (const auto* boxed = typed<const engine::String>(value, destination, "a string"))
        *destination = boxed->getString();
}

void DataTranslate::DoAssignment(engine::Object* value, engine::Array** destination) {
    // The old array is released here, so the field must start as null or hold a retained array.
    if (auto* array = typed<engine::Array>(value, destination, "an array")) engine::assignRetained(*destination, array);
}

void DataTranslate::DoAssignment(engine::Object* value, engine::Dictionary** destination, bool retain) {
    auto* dictionary = typed<engine::Dictionary>(value, destination, "a dictionary");
    if (!dictionary) return;
    // Without `retain` the field only borrows the pointer. Keep to one mode per field: a later
    // retaining call would release a reference that was never taken.
    if (retain)
        engine::assignRetained(*destination, dictionary);
    else
        *destination = dictionary;
}
