#pragma once

#include "ui/ScrollItemLarge.h"

class WQCallbackContainer;

/// A list row showing one data object, with a callback the row's owner gives it. The data is
/// not owned (it reads as null once destroyed); the callback's object is retained.
class ListItem : public ScrollItemLarge {
public:
    /// A row for `data`, autoreleased.
    static ListItem* create(engine::Object* data);
    ~ListItem() override;

    /// Rows of other kinds build their view here; empty for the base row.
    void wqviewinit() override {}
    /// Stores the data.
    virtual void setData(engine::Object* data);
    /// Redraws from the data; nothing in the base row.
    virtual void refresh() {}
    /// Empties the view; nothing in the base row.
    virtual void clear() {}

    /// The row's callback (target held weakly) with `object` retained.
    void setcallBackFunc(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object);
    /// Keeps the callback, hands `object` with it instead of the previous one.
    void setcallBackParam(engine::Object* object);
    [[nodiscard]] WQCallbackContainer* getCallback() const { return m_callback; }

    [[nodiscard]] engine::Object* getdata() const { return m_data.get(); }
    void setdata(engine::Object* data) { m_data.reset(data); }

protected:
    ListItem();

private:
    engine::WeakRef<engine::Object> m_data;
    WQCallbackContainer* m_callback = nullptr;
};
