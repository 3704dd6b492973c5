#pragma once

#include "core/CJSONUtil.h"
#include "engine/base/Object.h"

namespace engine {
class Array;
}

/// Base of every data record (configuration rows, player-state records, chat records) and of
/// the push handlers. Records are made by their class's `create()`, which runs `init()` and
/// autoreleases the result (null when `init()` fails).
class BasicInfo : public engine::Object {
public:
    /// Builds owned parts on creation; true by default.
    virtual bool init() { return true; }
    /// Fills the record from a server array; does nothing by default.
    virtual void parseData(engine::Array* /*data*/) {}
    /// Fills a configuration row from one JSON object; does nothing by default.
    virtual void loadFromJson(const JsonNode& /*node*/) {}

    /// The record factory every record class uses: constructs, runs init(), autoreleases.
    template <class T>
    static T* createRecord() {
        T* record = new T();
        if (!record->init()) {
            record->release();
            return nullptr;
        }
        return static_cast<T*>(record->autorelease());
    }
};

/// Gives a record class its static `create()`.
#define RECORD_CREATE_FUNC(Type) \
    static Type* create() { return BasicInfo::createRecord<Type>(); }
