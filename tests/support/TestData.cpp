/*
 * Converts between plain ints and the engine's boxed integer arrays, and builds silent sound data
 * by repeating one frame.
 */
#include "support/TestData.h"

#include "engine/base/Value.h"

namespace testing_support {

engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int value : values) array->add(engine::Integer::create(value));
    return array;
}

std::vector<int> valuesOf(const engine::Array* array) {
    std::vector<int> out;
    for (engine::Object* element : *array) {
        auto* boxed = engine::as<engine::Integer>(element);
        out.push_back(boxed ? boxed->getValue() : -1);
    }
    return out;
}

std::string silentMp3(int frames) {
    // One frame without padding: 144 * 128000 / 44100 = 417.96, rounded down to 417 bytes.
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    std::string data;
    for (int i = 0; i < frames; ++i) data += frame;
    return data;
}

}  // namespace testing_support
