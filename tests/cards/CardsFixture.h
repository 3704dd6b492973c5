#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "support/SceneFixture.h"
#include "support/TestData.h"
#include "support/TextTableFixture.h"
#include "ui/WQButton.h"
#include "ui/WQLayer.h"

namespace cards_test {

using testing_support::ints;

/// Keeps the name and the data of every event posted under the names it watches (releasing
/// each event as every observer must).
class EventLog : public engine::Object {
public:
    ~EventLog() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        clear();
    }
    void watch(std::initializer_list<std::string> names) {
        for (const std::string& name : names)
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&EventLog::onEvent), name);
    }
    void onEvent(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        names.push_back(event ? event->getName() : "");
        engine::Array* data = event ? event->getData() : nullptr;
        if (data) data->retain();
        payloads.push_back(data);
        if (object) object->release();
    }
    void clear() {
        for (engine::Array* data : payloads)
            if (data) data->release();
        payloads.clear();
        names.clear();
    }
    std::vector<std::string> names;
    std::vector<engine::Array*> payloads;
};

/// A card packet: [0, user card id, level, exp, in formation 1, in formation 2, type, card id,
/// attack low, attack high, defence low, defence high, stage, rarity].
inline engine::Array* cardPacket(int userCardId, int type, int cardId, std::initializer_list<int> values = {0, 0, 0, 0},
                                 int level = 1, int exp = 0, int inAttack = 0, int inDefence = 0, int stage = 1) {
    std::vector<int> v(values);
    v.resize(4, 0);
    return ints({0, userCardId, level, exp, inAttack, inDefence, type, cardId, v[0], v[1], v[2], v[3], stage, 0});
}

/// A running scene with the game's sheets, the shipped configuration tables, a text table
/// (the echo table: "tqd_N" reads "[tqd_N]"; the pictures' tests load the shipped one) and a
/// player as `GlobalData::user`.
class CardsTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        {
            testing_support::LogCapture quiet;
            SysDataConfig::resetTables();
            SysDataConfig::loadSysCardInfos();
            loadTexts();
        }
        SceneTest::SetUp();
        for (const char* sheet : {"main", "card", "heroicon", "othericon", "login", "popui"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("texture/") + sheet +
                                                                             ".plist");
        scene = runScene();
        user = new UserData();
        GlobalData::user = user;
        events = new EventLog();
    }
    void TearDown() override {
        engine::safeRelease(events);
        GlobalData::user = nullptr;
        engine::safeRelease(user);
        SceneTest::TearDown();
        testing_support::LogCapture quiet;
        SysDataConfig::resetTables();
        text_test::unloadTextTable();
    }
    virtual void loadTexts() { text_test::loadEchoTextTable(); }

    /// An owned card linked to its row, put into the player's store.
    UserCardInfo* own(engine::Array* packet) {
        UserCardInfo* card = UserCardGenerator::generateUserCard(packet);
        user->getUserCardData()->putNewCard(card);
        return user->getUserCardData()->get_CardInfoByUserCardId(card->getUserCardId());
    }
    /// A slot array: [0, position, formation, hero, weapon, armour, horse, manual, hero card id,
    /// four fight values, skills, hero card].
    static engine::Array* slotArray(int position, int formation, int hero, int heroCardId,
                                    std::initializer_list<int> fight, engine::Array* skills, engine::Object* heroCard,
                                    std::initializer_list<int> equipment = {0, 0, 0, 0}) {
        std::vector<int> f(fight), e(equipment);
        f.resize(4, 0);
        e.resize(4, 0);
        engine::Array* slot =
            ints({0, position, formation, hero, e[0], e[1], e[2], e[3], heroCardId, f[0], f[1], f[2], f[3]});
        slot->add(skills ? skills : engine::Array::create());
        if (heroCard) slot->add(heroCard);
        return slot;
    }
    /// Puts the slots into the player's formations and returns the one at (formation, position).
    UserFormationUnit* formations(std::initializer_list<engine::Object*> slots, int formation, int position) {
        engine::Array* list = engine::Array::create();
        for (engine::Object* slot : slots) list->add(slot);
        user->getUserFormationData()->loadAllFromServerData(list, 0);
        return user->getUserFormationData()->getUserFormationByPos(formation, position);
    }
    static UserFormationUnit* unitOf(engine::Array* slot) {
        UserFormationUnit* unit = UserFormationUnit::create();
        unit->loadFromPacket(slot);
        return unit;
    }

    /// True when `node` is a sprite showing the sprite frame `frame` (".png" completed).
    static bool shows(const engine::Node* node, std::string frame) {
        if (frame.find('.') == std::string::npos) frame += ".png";
        const auto* sprite = engine::as<engine::Sprite>(node);
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    /// True when a button shows the picture `name` (".png" completed).
    static bool buttonShows(const WQButton* button, std::string name) {
        if (name.find('.') == std::string::npos) name += ".png";
        return button && !button->getImageNames().empty() && button->getImageNames().front() == name;
    }
    /// Taps the middle of a layer's hit area.
    static void tapLayer(const WQLayer* layer) {
        const engine::Size& area = layer->getRealSize();
        engine::SceneDriver::tap(layer->convertToWorldSpace({area.width / 2, 960 - area.height / 2}));
    }
    static void step(int frames = 1) { engine::Director::getInstance()->stepFrames(frames); }

    /// Saves the screen as build/screens/cards/<name>.png; the path.
    static std::string saveScreen(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens" / "cards";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(engine::SceneDriver::saveScreenshot(path)) << path;
        return path;
    }

    engine::Scene* scene = nullptr;
    UserData* user = nullptr;
    EventLog* events = nullptr;
};

/// The same with the shipped text table, for the pictures.
class CardPicturesTest : public CardsTest {
protected:
    void loadTexts() override {
        TextManager::getInstance()->initConfig(std::string(ENGINE_DEFAULT_ASSET_ROOT) + "/language/language.xml");
        engine::drainAutoreleasePool();
    }
};

}  // namespace cards_test
