/*
 * Makes boxed values whose first reference is already queued for release, so a caller must retain
 * one to keep it past the next drain.
 */
#include "engine/base/Value.h"

namespace engine {

Integer* Integer::create(int value) { return static_cast<Integer*>((new Integer(value))->autorelease()); }
Float* Float::create(double value) { return static_cast<Float*>((new Float(value))->autorelease()); }
Bool* Bool::create(bool value) { return static_cast<Bool*>((new Bool(value))->autorelease()); }
String* String::create(std::string value) {
    return static_cast<String*>((new String(std::move(value)))->autorelease());
}

}  // namespace engine
