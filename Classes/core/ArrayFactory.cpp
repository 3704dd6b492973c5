/*
 * Reads, boxes, searches and trims engine arrays without trusting the index or the element type.
 * Both typed reads go through elementAt for the bounds check, then through a type check, so a bad
 * index and a wrong type end in the same default value.
 */
#include "core/ArrayFactory.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

/// The element at `index`, or null (logging the overflow) when the index is out of range.
const engine::Object* elementAt(const engine::Array* array, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array->count()) {
        engine::log("ArrayFactory: Array over flow");
        return nullptr;
    }
    return array->objectAt(static_cast<std::size_t>(index));
}

}  // namespace

engine::Array* ArrayFactory::create() { return new engine::Array(); }

engine::Array* ArrayFactory::createUpToNull(std::initializer_list<engine::Object*> objects) {
    // The size is tested first because the first element of an empty list must not be read.
    if (objects.size() == 0 || *objects.begin() == nullptr) return nullptr;
    auto* array = new engine::Array();
    for (engine::Object* object : objects) {
        if (!object) break;
        array->add(object);
    }
    return array;
}

int ArrayFactory::getInt(const engine::Array* array, int index) {
    if (!array) return -1;
    const auto* value = engine::as<engine::Integer>(elementAt(array, index));
    return value ? value->getValue() : -1;
}

std::string ArrayFactory::getChar(const engine::Array* array, int index) {
    if (!array) return "";
    const auto* value = engine::as<engine::String>(elementAt(array, index));
    return value ? value->getString() : std::string();
}

engine::Object* ArrayFactory::objectMake(int value) { return engine::Integer::create(value); }
engine::Object* ArrayFactory::objectMake(const std::string& value) { return engine::String::create(value); }
// A std::string cannot be built from a null pointer, so null is boxed as empty text.
engine::Object* ArrayFactory::objectMake(const char* value) { return engine::String::create(value ? value : ""); }
engine::Object* ArrayFactory::objectMake(bool value) { return engine::Bool::create(value); }

int ArrayFactory::IndexOf(const engine::Array* array, int value) {
    if (!array) return -1;
    int index = 0;
    for (const engine::Object* object : *array) {
        const auto* boxed = engine::as<engine::Integer>(object);
        if (boxed && boxed->getValue() == value) return index;
        // Elements of other types still advance the index: a boxed "x" followed by a boxed 5,
        // searched for 5, gives 1.
        ++index;
    }
    return -1;
}

void ArrayFactory::splice(engine::Array* array, int index, int count) {
    if (!array || index < 0) return;
    // The index stays put because each removal moves the later elements down: index 1 and count 2
    // on [a, b, c, d] leave [a, d].
    for (int removed = 0; removed < count && static_cast<std::size_t>(index) < array->count(); ++removed)
        array->removeAt(static_cast<std::size_t>(index));
}

engine::Object* ArrayFactory::shift(engine::Array* array) {
    if (!array || array->empty()) return nullptr;
    engine::Object* first = array->objectAt(0);
    // Taken before removeAt, which may drop the last reference; the autorelease balances this
    // retain.
    first->retain();
    first->autorelease();
    array->removeAt(0);
    return first;
}
