#pragma once

#include <string>
#include <vector>

#include "CardsFixture.h"
#include "cards/InventorySlot.h"
#include "cards/InventoryUI.h"
#include "cards/SlotListShower.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/events/InventoryEvent.h"
#include "data/UserZhuJiaoData.h"
#include "ui/WQButton.h"

namespace bag_test {

using cards_test::cardPacket;
using testing_support::ints;

/// The floating messages shown while a test runs.
inline std::vector<std::string>& toasts() {
    static std::vector<std::string> shown;
    return shown;
}

/// Keeps what an opener's callback is handed.
class Opener : public engine::Object {
public:
    ~Opener() override { engine::safeRelease(handed); }
    void onClose(engine::Object* argument) {
        ++calls;
        engine::assignRetained(handed, engine::as<engine::Array>(argument));
    }
    int calls = 0;
    engine::Array* handed = nullptr;
};

/// The cards test with a purse, a bag capacity, the floating messages recorded and helpers to
/// own cards and open a bag.
class BagTest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        m_hooks = RootServices::installed();
        RootServices::Hooks hooks = m_hooks;
        hooks.floatingMsg = [](const std::string& text) { toasts().push_back(text); };
        hooks.dialogHub = nullptr;
        RootServices::install(hooks);
        toasts().clear();
        user->setValue(kCoins, 100000);
        user->getUserZhuJiaoData()->loadFromServerData(ints({0, 30, 0, 0, 0, 0, 0, 0, 60, 0}));
        opener = new Opener();
    }
    void TearDown() override {
        engine::safeRelease(opener);
        RootServices::install(m_hooks);
        toasts().clear();
        CardsTest::TearDown();
    }

    /// An owned card of type `type` (row `cardId`) at a level, experience and stage.
    UserCardInfo* card(int userCardId, int type, int cardId, int level = 1, int exp = 0, int stage = 1,
                       int inAttack = 0, int inDefence = 0) {
        return own(cardPacket(userCardId, type, cardId, {0, 0, 0, 0}, level, exp, inAttack, inDefence, stage));
    }
    UserCardInfo* hero(int userCardId, int cardId, int level = 1, int exp = 0) {
        return card(userCardId, 5, cardId, level, exp);
    }
    /// `n` idle level-1 heroes from user card id `first` on, cycling through the hero rows.
    void heroes(int n, int first = 100) {
        for (int i = 0; i < n; ++i) hero(first + i, 10001 + i % 12, 1 + i % 7);
    }

    /// A bag on stage, opened by `opener` with the argument array `args`.
    InventoryUI* bag(int state, int type = 5, UserCardInfo* target = nullptr, engine::Array* preselected = nullptr,
                     int formationContext = 0, engine::Array* args = nullptr) {
        InventoryUI* page = InventoryUI::create();
        page->initView(type, state, opener, engine::callfuncO(&Opener::onClose), args, formationContext, target,
                       preselected);
        scene->addChild(page);
        step();
        return page;
    }
    static SlotListShower* listOf(InventoryUI* page) { return page->getList(); }
    /// Taps the cell of user card id `id` as the cell does.
    static void tapCard(SlotListShower* list, int id) {
        InventorySlot* slot = list->slotOf(id);
        ASSERT_NE(slot, nullptr) << id;
        list->slotClickHandler(InventoryEvent::create(InventoryEvent::SLOT_CLICKED, ints({1, id})));
    }
    static void press(SlotListShower* list, std::size_t index) {
        WQButton* button = list->getFuncButton(index);
        ASSERT_NE(button, nullptr) << index;
        list->funcBtnTouchHandler(button, engine::ControlEvent::kTouchUpInside);
    }
    static std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

    static constexpr int kCoins = 1;
    Opener* opener = nullptr;

private:
    RootServices::Hooks m_hooks;
};

}  // namespace bag_test
