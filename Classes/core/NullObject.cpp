/*
 * Creates the null marker and leaves its reference to autorelease.
 */
#include "core/NullObject.h"

NullObject* NullObject::create() {
    auto* object = new NullObject();
    object->init();
    return static_cast<NullObject*>(object->autorelease());
}
