/*
 * Shows a full-screen popup comparing a card's four stats before and after an enhancement. The old
 * values are a snapshot taken in create, while the new ones are read from the player's card store
 * in wqviewinit, so the card must already hold its new stats by then. Entering the scene registers
 * the touch handler and plays the sound; the end of a touch removes the popup. The rebirth popup
 * differs in its type alone.
 */
#include "cards/QiangHuaShengJiJieGuoUI.h"

#include "cards/ImgCardUI.h"
#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "ui/MainGuide.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kYellow{255, 238, 134};
constexpr float kStatsX = 100;
// Above the main tool bar, which stays over the screen.
constexpr float kStatsY = 530;
constexpr float kRowGap = 6;

WQLabel* yellowText(WQLayer* parent, float w, float h, int size, const std::string& text, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, text, TextFieldManager::DEFAULT_FONT, size, kYellow);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(x);
    label->setyas3(y);
    parent->addChild(label);
    return label;
}

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }
}  // namespace

QiangHuaShengJiJieGuoUI* QiangHuaShengJiJieGuoUI::create(int cardId, const CommonInfoBus* source) {
    auto* popup = new QiangHuaShengJiJieGuoUI();
    popup->m_cardId = cardId;
    // The old values are copied: the info panel may be rebuilt while the popup shows.
    if (source) popup->m_old = source->snapshot();
    return finishCreate(popup);
}

QiangHuaZhuanShengJieGuoUI* QiangHuaZhuanShengJieGuoUI::create(int cardId, const CommonInfoBus* source) {
    auto* popup = new QiangHuaZhuanShengJieGuoUI();
    popup->m_cardId = cardId;
    // Without a source, m_old keeps its default-constructed values and the rows compare against
    // those.
    if (source) popup->m_old = source->snapshot();
    return finishCreate(popup);
}

void QiangHuaShengJiJieGuoUI::wqviewinit() {
    SetRealSize(design_size::kSize);
    if (MaskImage* mask = MaskImage::create("cardmask.png", design_size::kWidth, design_size::kHeight, 0, false)) {
        mask->setPosition(design_size::kWidth / 2, design_size::kHeight / 2);
        addChild(mask);
    }
    if (WQImage* background = WQImage::create(WQImage::COMMON_BG)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    UserCardInfo* card = cards ? cards->get_CardInfoByUserCardId(m_cardId) : nullptr;
    // A card missing from the store leaves the mask and background without stats, and rowValues
    // stays empty; a touch still closes the popup.
    if (!card) return;
    m_cardView = ImgCardUI::create(card, false, nullptr, 0, true);
    m_cardView->setxas3(110);
    m_cardView->setyas3(100);
    addChild(m_cardView);

    WQLayer* stats = WQLayer::create();
    stats->setxas3(kStatsX);
    stats->setyas3(kStatsY);
    addChild(stats);
    // Lower attack and defence come first, then the upper pair. An old value of 120 and a new one
    // of 150 give the text "120->150".
    const struct {
        const char* icon;
        const char* label;
        int before;
        int after;
    } rows[] = {
        {"gongji_icon.png", "tqd_579", m_old.attackLower, card->getAttackLower()},
        {"fangyu_icon.png", "tqd_580", m_old.defenceLower, card->getDefenceLower()},
        {"gongji_icon.png", "tqd_581", m_old.attackUpper, card->getAttackUpper()},
        {"fangyu_icon.png", "tqd_582", m_old.defenceUpper, card->getDefenceUpper()},
    };
    float y = 0;
    for (const auto& row : rows) {
        float x = 0;
        // Row height used when the icon is missing: the row then starts at x 0 and advances y by
        // 40 + 6 = 46.
        float height = 40;
        if (WQImage* icon = WQImage::create(row.icon)) {
            icon->setxas3(0);
            icon->setyas3(y);
            stats->addChild(icon);
            x = icon->getwidth() + 8;
            height = icon->getheight();
        }
        yellowText(stats, 200, 56, 24, text(row.label), x, y);
        const std::string value = std::to_string(row.before) + "->" + std::to_string(row.after);
        yellowText(stats, 200, 56, 24, value, x + 200, y);
        m_rowValues.push_back(value);
        y += height + kRowGap;
    }
    WQLabel* close =
        TextFieldManager::createCommonText(300, 40, text("tqd_583"), TextFieldManager::DEFAULT_FONT, 32, kYellow);
    close->setxas3((design_size::kWidth - 300) / 2);
    // y now lies below the last row, so the closing hint follows the real icon heights: four rows
    // without icons give y = 184 and place it at 530 + 184 + 10 = 724.
    close->setyas3(kStatsY + y + 10);
    addChild(close);
}

void QiangHuaShengJiJieGuoUI::onEnter() {
    WQLayer::onEnter();
    registerTouch(kTouchPriority, true);
    SoundPlayer::playYinXiao("sound/yinxiao/qianghua.mp3");
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
}

void QiangHuaShengJiJieGuoUI::onExit() {
    // Undoes the registration made in onEnter, so that a popup off the scene gets no more touches.
    unregisterTouch();
    WQLayer::onExit();
}

// Claiming the touch is what brings its end to onTouchEnded, where the popup closes.
bool QiangHuaShengJiJieGuoUI::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void QiangHuaShengJiJieGuoUI::onTouchEnded(engine::Touch* /*touch*/) {
    // Removal may drop the last reference to the popup; the guard keeps it alive until the method
    // returns.
    engine::RetainGuard keep(this);
    removeFromParentAndCleanup(true);
}
