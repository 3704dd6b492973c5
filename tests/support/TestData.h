#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Array.h"

namespace testing_support {

/// An autoreleased array of boxed ints.
engine::Array* ints(std::initializer_list<int> values);
/// The int values of an array of boxed ints (-1 for other elements).
std::vector<int> valuesOf(const engine::Array* array);

/// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz): a frame with empty side information
/// decodes to 1152 samples of silence, so `frames` frames last frames * 26 ms. Decodable sound
/// files without shipping any.
std::string silentMp3(int frames);

}  // namespace testing_support
