/*
 * Shows, for one rebirth target, how many copies are chosen against how many are needed, and how
 * many pills are owned against how many are needed. The pill slot is made from the copy slot and
 * takes its target and chosen count from it, so the copy slot has to be built first. The figures
 * are worked out once, while a slot builds its view; a different choice of copies needs new slots.
 */
#include "cards/QiangHuaZhuanShengXiShouCardUI.h"

#include "cards/BaseCardSlot.h"
#include "cards/EnhanceRules.h"
#include "cards/QiangHuaJinJieDanUI.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kYellow{255, 238, 134};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr float kTextX = 100;

// The slot's texts fit beside its icon: a name takes two lines rather than run into the next
// slot.
constexpr float kTextWidth = 75;
constexpr float kNameHeight = 44;
constexpr float kCountY = 50;

WQLabel* edgeText(WQLayer* parent, float h, int size, const std::string& text, float y) {
    WQLabel* label = TextFieldManager::createEdgeColorText(kTextWidth, h, size, text, kYellow, kBlack, 2);
    label->setvAlign(engine::TextVAlignment::Top);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(kTextX);
    label->setyas3(y);
    parent->addChild(label);
    return label;
}

// Gives null while there is no user or no card data, so callers have to cope with a missing
// target.
UserCardInfo* owned(int id) {
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    return cards ? cards->get_CardInfoByUserCardId(id) : nullptr;
}
}  // namespace

// --- copy slot ----------------------------------------------------------------------------

QiangHuaZhuanShengXiShouCardUI* QiangHuaZhuanShengXiShouCardUI::create(int targetId, engine::Object* chosen) {
    auto* slot = new QiangHuaZhuanShengXiShouCardUI();
    slot->m_targetId = targetId;
    auto* list = engine::as<engine::Array>(chosen);
    // Null, or an object that is not an array, becomes an empty array, so the count in wqviewinit
    // needs no null check.
    engine::assignRetained(slot->m_chosen, list ? list : engine::Array::create());
    // Retained so that the card outlives its removal from the user's data for as long as the slot
    // shows it.
    engine::assignRetained(slot->m_target, owned(targetId));
    slot->SetRealSize({kWidth, kHeight});
    return finishCreate(slot);
}

QiangHuaZhuanShengXiShouCardUI::~QiangHuaZhuanShengXiShouCardUI() {
    engine::safeRelease(m_chosen);
    engine::safeRelease(m_target);
}

void QiangHuaZhuanShengXiShouCardUI::wqviewinit() {
    m_needed = enhance::copiesNeeded(m_target);
    // The chosen count is set only in this branch: copies passed without an owned target still
    // show as 0 and bring up the placeholder picture.
    if (m_chosen->count() > 0 && m_target) {
        m_icon = BaseCardSlot::create(m_target);
        m_icon->setneedEvent(false);
        m_icon->addTargetWithActionForControlEvents(this, engine::callfuncO(&QiangHuaZhuanShengXiShouCardUI::tapped));
        addChild(m_icon);
        m_chosenCount = static_cast<int>(m_chosen->count());
    } else {
        ResLoader::create()->load("card", nullptr, nullptr);
        m_sameCard = WQImage::create("btn_same_card.png");
        // If the picture cannot be made, the slot still shows its texts but has nothing to tap.
        if (m_sameCard) {
            m_sameCard->setxas3(0);
            m_sameCard->setyas3(4);
            m_sameCard->addTargetWithActionForControlEvents(this,
                                                            engine::callfuncO(&QiangHuaZhuanShengXiShouCardUI::tapped));
            addChild(m_sameCard);
        }
    }
    // Two copies chosen of three needed read "2/3"; with none chosen the text is "0/3".
    m_countLabel = edgeText(this, 30, 24, std::to_string(m_chosenCount) + "/" + std::to_string(m_needed), kCountY);
    const SysCardInfo* row = m_target ? m_target->getCardInfo() : nullptr;
    m_nameLabel = edgeText(this, kNameHeight, 16, row ? row->getName() : "", 0);
}

void QiangHuaZhuanShengXiShouCardUI::tapped(engine::Object* /*sender*/) {
    // Without a target there is nothing to pick copies for, so no event is sent.
    if (!m_target) return;
    WQEvent::dispatchEvent(WQEvent::create(XUANZE_ZHUANSHENGCARD, engine::Array::createWith({m_target, m_chosen})));
}

// --- pill slot ----------------------------------------------------------------------------

QiangHuaJinJieDanUI* QiangHuaJinJieDanUI::create(QiangHuaZhuanShengXiShouCardUI* copies) {
    auto* slot = new QiangHuaJinJieDanUI();
    engine::assignRetained(slot->m_copies, copies);
    // Taking the target from the copy slot keeps both slots on the same card; no copy slot means
    // no target either.
    engine::assignRetained(slot->m_target, copies ? copies->getTarget() : nullptr);
    slot->SetRealSize({QiangHuaZhuanShengXiShouCardUI::kWidth, QiangHuaZhuanShengXiShouCardUI::kHeight});
    return finishCreate(slot);
}

QiangHuaJinJieDanUI::~QiangHuaJinJieDanUI() {
    engine::safeRelease(m_copies);
    engine::safeRelease(m_target);
}

void QiangHuaJinJieDanUI::wqviewinit() {
    m_pillType = enhance::pillType(m_target);
    // Stays 0 for the hero pill and is 1 for every other type; below it only selects the name
    // text.
    m_notHero = m_pillType == enhance::kHeroPill ? 0 : 1;
    BaseCardSlot* icon = BaseCardSlot::create(engine::Integer::create(m_pillType));
    icon->setneedEvent(false);
    addChild(icon);
    m_nameLabel =
        edgeText(this, kNameHeight, 16, TextManager::getInstance()->getTextByTid(m_notHero ? "tqd_44" : "tqd_43"), 0);
    // The pill type doubles as the key of the user value that holds the owned amount.
    m_owned = GlobalData::user ? GlobalData::user->getValue(m_pillType) : 0;
    // The need depends on the copies already chosen, which is why an unbuilt copy slot, still at
    // 0, would give a figure for no copies.
    m_needed = enhance::pillsNeeded(m_target, m_copies ? m_copies->getChosenCount() : 0);
    // The owned amount is not capped at the need: 5 owned with 3 needed reads "5/3".
    m_countLabel = edgeText(this, 30, 24, std::to_string(m_owned) + "/" + std::to_string(m_needed), kCountY);
}
