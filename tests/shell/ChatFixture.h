/*
 * Gives the chat tests a logged-in player, a log of the chat events and builders for chat records
 * in their array form. The log listens from SetUp until TearDown, and each event reaching it is
 * reduced to its name and a retained payload before the event itself is released. Tests then count
 * events by name or read the latest payload, and clear the log when they start a new case.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "core/events/ChatEvent.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/ChuangGuanDataLoader.h"
#include "support/TextTableFixture.h"

namespace chat_testing {

// The player's own id, shared by the global user and the private lines a test addresses to that
// player.
constexpr int kMe = 20001;

/// Every chat event posted while it lives, with a copy of its payload (releasing each event).
class ChatEventLog : public engine::Object {
public:
    struct Seen {
        std::string name;
        // The same array the event carried, kept alive by one reference; copying a Seen adds none,
        // so only clear() may release it.
        engine::Array* data;  // retained
    };
    ChatEventLog() {
        // A chat event not named here is not recorded, and count() would report 0 for it.
        for (const char* name : {ChatEvent::NEWCHATTEXT_NEEDSHOW, ChatEvent::HASNEW_CHATINFO,
                                 ChatEvent::LATESTCHATLIST_READY, ChatEvent::TARGETCHATLIST_READY})
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ChatEventLog::on), name);
    }
    ~ChatEventLog() override {
        // Listening stops before the list is emptied, so no event can add a payload that nobody
        // would release.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        clear();
    }
    void on(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        if (event) {
            engine::Array* data = event->getData();
            // Must come before the event is released below, since that may destroy the event and
            // its payload with it.
            if (data) data->retain();
            seen.push_back({event->getName(), data});
        }
        // The reference is given up for an object of another type as well, though such an object
        // leaves no entry.
        if (object) object->release();
    }
    void clear() {
        for (Seen& s : seen) engine::safeRelease(s.data);
        seen.clear();
    }
    [[nodiscard]] int count(const std::string& name) const {
        int n = 0;
        for (const Seen& s : seen) n += s.name == name ? 1 : 0;
        return n;
    }
    /// The payload of the last event of `name`, or null.
    [[nodiscard]] engine::Array* last(const std::string& name) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->name == name) return it->data;
        return nullptr;
    }
    std::vector<Seen> seen;
};

/// The echo text table, the shipped team-tower layers and the player 20001, with a log of the
/// chat events.
class ChatTest : public text_test::EchoTextTest {
protected:
    void SetUp() override {
        ChuangGuanDataLoader::loadZuduiTowerInfos();  // kept for the run, outside the leak count
        EchoTextTest::SetUp();
        GlobalData::user = new UserData();
        GlobalData::user->setUserId(kMe);
        // The log starts last, so it holds nothing from the setup before it.
        events = new ChatEventLog();
    }
    void TearDown() override {
        // What SetUp made is released in reverse order and before the base teardown, so that
        // neither object is still held when that runs.
        engine::safeRelease(events);
        engine::safeRelease(GlobalData::user);
        EchoTextTest::TearDown();
    }

    /// [id, name, style, level, portrait, custom portrait, VIP].
    static engine::Array* player(int id, const std::string& name) {
        return engine::Array::createWith({engine::Integer::create(id), engine::String::create(name),
                                          engine::Integer::create(0), engine::Integer::create(10),
                                          engine::Integer::create(10004), engine::String::create(""),
                                          engine::Integer::create(0)});
    }
    /// [player, text, time]
    static engine::Array* line(int id, const std::string& name, const std::string& text, int time = 1000) {
        return engine::Array::createWith(
            {player(id, name), engine::String::create(text), engine::Integer::create(time)});
    }
    /// [sender, text, time, receiver]
    static engine::Array* privateLine(int from, int to, const std::string& text) {
        return engine::Array::createWith({player(from, "p" + std::to_string(from)), engine::String::create(text),
                                          engine::Integer::create(2000), player(to, "p" + std::to_string(to))});
    }
    static engine::Integer* boxed(int n) { return engine::Integer::create(n); }
    // A null array or an element that is not an Integer gives -999, so a missing payload fails the
    // comparison instead of crashing the test.
    static int intAt(const engine::Array* array, std::size_t i) {
        const auto* value = array ? engine::as<engine::Integer>(array->objectAt(i)) : nullptr;
        return value ? value->getValue() : -999;
    }

    ChatEventLog* events = nullptr;
};

}  // namespace chat_testing
