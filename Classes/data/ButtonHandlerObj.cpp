/*
 * Builds a named button action in which neither the callback container nor its argument object is
 * left out.
 */
#include "data/ButtonHandlerObj.h"

#include "core/NullObject.h"

ButtonHandlerObj* ButtonHandlerObj::create(const std::string& name, engine::Object* target,
                                           engine::SelCallFuncO callback, engine::Object* object) {
    ButtonHandlerObj* handler = createRecord<ButtonHandlerObj>();
    if (!handler) return nullptr;
    handler->m_name = name;
    // Stored before the callback is set, because the container is handed this member's pointer.
    handler->m_object.reset(object ? object : NullObject::create());
    handler->m_callback.reset(WQCallbackContainer::create());
    handler->m_callback->setCallBackFunc(target, callback, handler->m_object.get());
    return handler;
}
