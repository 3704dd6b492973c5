/*
 * Gives a list row its data object and a callback container that exists from construction to
 * destruction, so the setters use it without a null check.
 */
#include "ui/ListItem.h"

#include "core/WQCallbackContainer.h"

ListItem::ListItem() { m_callback = new WQCallbackContainer(); }

ListItem* ListItem::create(engine::Object* data) {
    auto* item = new ListItem();
    item->setData(data);
    return finishCreate(item);
}

ListItem::~ListItem() { engine::safeRelease(m_callback); }

void ListItem::setData(engine::Object* data) { m_data.reset(data); }

void ListItem::setcallBackFunc(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object) {
    m_callback->setCallBackFunc(target, selector, object);
}

void ListItem::setcallBackParam(engine::Object* object) {
    // Target and selector are read back and set again unchanged.
    m_callback->setCallBackFunc(m_callback->getCallbackTarget(), m_callback->getCallbackSelector(), object);
}
