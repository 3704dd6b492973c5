/*
 * Shows one object's details: a big card, a description, a skill panel for some heroes and a row
 * of buttons defined by the caller. fill works out from the object's type what to draw, which text
 * to show and whether there is a skill panel; the view setup then places the results and puts the
 * buttons below them. Buttons and handlers are matched by index alone, so the handler array must
 * keep its order while the screen is up. A button press ends by dispatching the close event,
 * whatever its handler did.
 */
#include "cards/CardDetailedUI.h"

#include <algorithm>

#include "cards/DescUI.h"
#include "cards/ImgCardUI.h"
#include "cards/SkillUI.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/events/CardDetaiEvent.h"
#include "data/ButtonHandlerObj.h"
#include "data/CardDetailBtnType.h"
#include "data/SysBookInfo.h"
#include "data/SysHeroInfo.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "managers/SysDataConfig.h"
#include "ui/MaskImage.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

// Holds the address of the name, not a copy: the name constants are objects of their own and need
// not be constructed yet when the table is initialised, but their addresses are already valid.
struct ButtonPicture {
    const std::string* name;
    const char* picture;
};

const ButtonPicture kButtonPictures[] = {
    {&CardDetailBtnType::SHENGJI, "btn_upgrade_h_r_0"},
    {&CardDetailBtnType::ZHUANSHENG, "btn_zhuansheng_h_0"},
    {&CardDetailBtnType::SHANGZHEN, "btn_toform_0"},
    {&CardDetailBtnType::GENGHUAN, "btn_change_h_g_0"},
    {&CardDetailBtnType::GENGHUANSHANGZHENG, "btn_change_h_g_0"},
    {&CardDetailBtnType::DUOJING, "btn_qiangshu_0"},
    {&CardDetailBtnType::ZAICIGOUMAI, "btn_zaicigoumai"},
    {&CardDetailBtnType::XIEXIA, "btn_xiexia_0"},
    {&CardDetailBtnType::QUEDING, "btn_queding_0"},
    {&CardDetailBtnType::GUANBI, "btn_close_0"},
    {&CardDetailBtnType::CLOSE, "btn_queding_0"},
};

// x of each button, by the number of buttons.
const float kButtonX[CardDetailedUI::kMaxButtons][CardDetailedUI::kMaxButtons] = {
    {256, 0, 0}, {128, 400, 0}, {60, 250, 440}};

constexpr float kDescY = 550;
constexpr float kSkillY = 660;
// Serves both as the button row's base without a skill panel and as the value the panel's height
// is added to.
constexpr int kRowWithoutSkills = 650;

/// The player's slot of formation n holding the card, or null.
UserFormationUnit* slotHolding(int formation, const UserCardInfo* card) {
    const UserData* user = GlobalData::user;
    const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    if (!formations) return nullptr;
    return UserFormationData::getUserFormationUnitByCardId(formations->getUserFormationData(formation),
                                                           card->getUserCardId());
}

}  // namespace

CardDetailedUI* CardDetailedUI::create(engine::Object* card, engine::Array* handlers, const std::string& tag) {
    auto* screen = new CardDetailedUI();
    engine::assignRetained(screen->m_card, card);
    // The array is retained, not copied, so later changes by the caller are seen when a button is
    // pressed.
    engine::assignRetained(screen->m_handlers, handlers);
    screen->m_tag = tag;
    return finishCreate(screen);
}

CardDetailedUI::~CardDetailedUI() {
    // Unused entries are null. The others are unhooked so that a button still held elsewhere
    // cannot call a destroyed screen.
    for (WQButton* button : m_buttons)
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&CardDetailedUI::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
    engine::safeRelease(m_handlers);
    engine::safeRelease(m_shown);
    engine::safeRelease(m_card);
}

std::string CardDetailedUI::getBtnTexture(const std::string& name) {
    for (const ButtonPicture& entry : kButtonPictures)
        if (*entry.name == name) return entry.picture;
    // An empty or unlisted name gets the same picture as QUEDING.
    return "btn_queding_0";
}

WQButton* CardDetailedUI::getButton(int index) const {
    return index >= 0 && index < kMaxButtons ? m_buttons[index] : nullptr;
}

void CardDetailedUI::wqviewinit() {
    if (MaskImage* dim = MaskImage::create("cardmask.png", 640, 960, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
    }
    if (WQImage* background = WQImage::create(WQImage::COMMON_BG)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    m_descPanel = DescUI::create();
    m_descPanel->setxas3(7);
    m_descPanel->setyas3(kDescY);
    addChild(m_descPanel, 2);
    showBackBar("label_xinxi");

    // Has to come before the steps below, which read the description, the shown object and the
    // skill panel that it sets.
    fill();
    m_descPanel->setText(m_description);

    m_bigCard = ImgCardUI::create(m_shown, false, nullptr, 0, false);
    m_bigCard->setxas3(110);
    m_bigCard->setyas3(95);
    addChild(m_bigCard, 1);

    m_buttonRowY = kRowWithoutSkills;
    if (m_skillPanel) {
        m_skillPanel->setxas3(7);
        m_skillPanel->setyas3(kSkillY);
        addChild(m_skillPanel, 2);
        // A panel 120 high gives 770, and buildButtons adds 10 more, so the buttons stand at 780
        // instead of 660.
        m_buttonRowY = m_skillPanel->getRealHeigth() + kRowWithoutSkills;
    }
    buildButtons();
}

// The types are tried in order and the first match decides. The shown object starts as the one
// passed in and changes only for an owned hero found in a formation slot.
void CardDetailedUI::fill() {
    engine::Object* shown = m_card;
    if (auto* owned = engine::as<UserCardInfo>(m_card)) {
        auto* row = owned->getCardInfo();
        // A card without its row has nothing to describe: the big card alone.
        if (row) {
            m_description = row->getDesc();
            auto* hero = engine::as<SysHeroInfo>(row);
            // An owned card needs all three to get a skill panel: a hero row, card type 5 and
            // subtype 1.
            const bool skilledHero = hero && owned->getCardType() == 5 && row->getSubtype() == 1;
            const int formation = owned->getInAttackFormation() == 1 ? 1 : owned->getInDefenceFormation() == 1 ? 2 : 0;
            if (skilledHero && formation != 0) {
                UserFormationUnit* slot = slotHolding(formation, owned);
                if (slot) shown = slot;
                // A hero marked as being in a formation but without a slot there gets an empty
                // skill list, while a hero in no formation gets null, which keeps the two cases
                // apart for the panel.
                m_skillPanel = SkillUI::create(hero, slot ? slot->getSkills() : engine::Array::create());
            } else if (skilledHero) {
                m_skillPanel = SkillUI::create(hero, nullptr);
            }
        }
    } else if (auto* row = engine::as<SysCardInfo>(m_card)) {
        m_description = row->getDesc();
        auto* hero = engine::as<SysHeroInfo>(row);
        // The same conditions as for an owned card, but a bare row has no learned skills to pass.
        if (hero && row->getCardtype() == 5 && row->getSubtype() == 1) m_skillPanel = SkillUI::create(hero, nullptr);
    } else if (const auto* part = engine::as<UserBookpartInfo>(m_card)) {
        // The text for a fragment is that of the book it belongs to; if the book is not found, the
        // description stays empty.
        if (const SysCardInfo* book = SysDataConfig::getSysCardInfo(part->getBookId())) m_description = book->getDesc();
    } else if (const auto* partRow = engine::as<SysBookPartInfo>(m_card)) {
        if (const SysCardInfo* book = SysDataConfig::getSysCardInfo(partRow->getBookId()))
            m_description = book->getDesc();
    } else if (auto* unit = engine::as<UserFormationUnit>(m_card)) {
        if (SysCardInfo* row = SysDataConfig::getSysCardInfo(unit->getHeroCardId())) {
            m_description = row->getDesc();
            // For a formation slot only the row's type is tested, not the card type or subtype.
            if (auto* hero = engine::as<SysHeroInfo>(row)) m_skillPanel = SkillUI::create(hero, unit->getSkills());
        }
    }
    // Retained separately from m_card, since the shown object may be a formation slot and not the
    // card.
    engine::assignRetained(m_shown, shown);
}

void CardDetailedUI::buildButtons() {
    // Handlers past the third get no button, as both the position table and m_buttons have room
    // for three. A null array gives no buttons.
    const int count = m_handlers ? static_cast<int>(std::min<std::size_t>(m_handlers->count(), kMaxButtons)) : 0;
    for (int i = 0; i < count; ++i) {
        const auto* handler = engine::as<ButtonHandlerObj>(m_handlers->objectAt(static_cast<std::size_t>(i)));
        // An entry of another type still gets a button, with an empty name and the default
        // picture; pressing it goes the way of a missing handler in onButton.
        const std::string name = handler ? handler->getName() : "";
        WQButton* button = WQButton::create(getBtnTexture(name));
        button->setName(name);
        // The number of buttons picks the row of positions: two buttons stand at 128 and 400,
        // three at 60, 250 and 440.
        button->setxas3(kButtonX[count - 1][i]);
        button->setyas3(static_cast<float>(m_buttonRowY + 10));
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&CardDetailedUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 3);
        m_buttons[i] = button;
    }
}

void CardDetailedUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The action may open other screens or have the hub drop this one.
    engine::RetainGuard keep(this);
    // The sender's place in m_buttons gives the handler's index. An unknown sender leaves -1,
    // which is treated like a missing handler.
    int index = -1;
    for (int i = 0; i < kMaxButtons; ++i)
        if (m_buttons[i] && m_buttons[i] == sender) index = i;
    const auto* handler = index >= 0 && m_handlers && static_cast<std::size_t>(index) < m_handlers->count()
                              ? engine::as<ButtonHandlerObj>(m_handlers->objectAt(static_cast<std::size_t>(index)))
                              : nullptr;
    if (!handler || !handler->hasCallback()) {
        // A button without a callback acts as the back bar does.
        onBackBarClicked(nullptr);
    } else if (const auto* argument = engine::as<engine::Array>(handler->getObject())) {
        // The caller's array stays as it was: a handler may be run again.
        engine::Array* withLayer = engine::Array::createCopy(argument);
        WQLayer* back = getBackUI();
        // A NullObject stands in for an absent back layer, so the receiver gets one extra element
        // either way: two arguments become three.
        withLayer->add(back ? static_cast<engine::Object*>(back) : NullObject::create());
        handler->getCallback()->useCallback(withLayer);
    } else {
        // A handler object that is not an array is not passed on; the callback gets null.
        handler->getCallback()->useCallback(nullptr);
    }
    // Sent last, so that a listener that drops the screen does so after the action has run.
    WQEvent::dispatchEvent(CardDetaiEvent::create(CardDetaiEvent::CLOSE_CARDDETAILUI));
}
