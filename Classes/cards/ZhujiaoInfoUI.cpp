/*
 * Builds the player's own profile block and keeps its sign editor in step with the profile. Setup
 * has two stages: wqviewinit makes the frame, portrait and sign box, then asks for the "main"
 * sheet, and sheetLoaded adds the icons, captions and portrait button. The value labels depend on
 * neither stage, since initshow, setPartner and setPartnerLevel make each one on first use and
 * only change its text afterwards. An edited sign goes out through editBoxReturn and comes back
 * through onSignChanged; the profile in GlobalData changes only on that reply, and the box is then
 * filled from it again.
 */
#include "cards/ZhujiaoInfoUI.h"

#include "cards/ZhujiaoTouxiangUI.h"
#include "core/DesignSize.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysVipInfo.h"
#include "data/SysZhujiaoUpgradeInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserVipInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/Scale9Sprite.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr int kRequestTimeout = 20;
constexpr float kBoardTop = 230;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

// Left aligned and vertically centred, so captions and values of the same height, 36, line up when
// they share a y.
WQLabel* blackText(float width, float height, const std::string& value, int size) {
    WQLabel* label = TextFieldManager::createCommonText(width, height, value, TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

// captionX + captionWidth must stay just below the x that initshow, setPartner or setPartnerLevel
// gives the matching value. For experience 100 + 68 = 168 and the value starts at 170; for the
// hero count 400 + 138 = 538 and the value starts at 540. Widening a caption means moving its
// value too.
struct Fact {
    const char* icon;
    float iconX, iconY;
    const char* caption;
    float captionX, captionY, captionWidth;
    float iconScale;
};

// Captions end where their values begin (the right column's values a little to the right,
// for the words of the captions).
constexpr Fact kFacts[] = {
    {"xingbie_icon.png", 50, 232, "tqd_846", 100, 230, 68, 1},
    {"dengji_icon_small.png", 50, 275, "tqd_847", 100, 270, 68, 1},
    {"jingyan_icon.png", 50, 315, "tqd_848", 100, 310, 68, 0.7f},
    {"zhanli_icon.png", 50, 350, "tqd_410", 100, 350, 78, 1},
    {"xialv_icon.png", 350, 235, "tqd_849", 400, 230, 68, 1},
    {"xialv_dengji_icon.png", 350, 270, "tqd_730", 400, 270, 118, 1},
    {"zhuangtai_icon.png", 350, 305, "tqd_850", 400, 310, 138, 1},
    {"meili_icon.png", 350, 350, "tqd_851", 400, 350, 68, 1},
};

// Looked up anew on each call instead of being kept, so a replaced profile is picked up. It is
// null while there is no user, and each caller handles that.
UserBaseData* ownProfile() { return GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr; }

}  // namespace

ZhujiaoInfoUI* ZhujiaoInfoUI::create() { return finishCreate(new ZhujiaoInfoUI()); }

ZhujiaoInfoUI::~ZhujiaoInfoUI() {
    if (m_signBox) {
        // The delegate goes first, so that closing the keyboard cannot call back into an object
        // that is being destroyed.
        m_signBox->setDelegate(nullptr);
        m_signBox->closeKeyboard();
    }
}

void ZhujiaoInfoUI::wqviewinit() {
    SetRealSize({630, 400});
    if (WQScale9Image* board = WQScale9Image::createScaleImage("scale_bg_6.png", 624, 166)) {
        board->setxas3(0);
        board->setyas3(kBoardTop);
        addChild(board);
    }
    WQLabel* title = TextFieldManager::createCommonText(100, 35, text("tqd_831"), TextFieldManager::DEFAULT_FONT, 24,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    title->sethAlign(engine::TextHAlignment::Left);
    title->setxas3(200);
    title->setyas3(30);
    addChild(title, 1);
    m_portrait = ZhujiaoTouxiangUI::create();
    m_portrait->setxas3(20);
    m_portrait->setyas3(10);
    addChild(m_portrait, 1);

    engine::Scale9Sprite* back = engine::Scale9Sprite::createWithSpriteFrameName("scale_bg_6.png");
    m_signBox = engine::EditBox::create({430, 80}, back);
    // setPosition counts upward from the bottom, unlike setxas3 and setyas3, so a distance of 120
    // from the top is written as the design height minus 120.
    m_signBox->setPosition(400, design_size::kHeight - 120);
    m_signBox->setFont(TextFieldManager::DEFAULT_FONT, 24);
    m_signBox->setFontColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_signBox->setPlaceHolder(text("DefaultSign"));
    m_signBox->setPlaceholderFontColor(TextFieldManager::GRAY_TEXT_COLOR);
    m_signBox->setMaxLength(kMaxSignLength);
    m_signBox->setReturnType(engine::KeyboardReturnType::Done);
    m_signBox->setDelegate(this);
    m_signBox->setName("feelingsign");
    addChild(m_signBox, 1);
    showSign();

    // Comes last, when the rest of the block is in place. Until sheetLoaded has run,
    // m_changeButton stays null and getChangeButton returns null.
    ResLoader::create()->load("main", this, engine::callfuncO(&ZhujiaoInfoUI::sheetLoaded));
}

void ZhujiaoInfoUI::sheetLoaded(engine::Object* /*object*/) {
    for (const Fact& fact : kFacts) {
        // A picture that cannot be made costs only its icon; the caption is still added, so the
        // row stays readable.
        if (WQImage* icon = WQImage::create(fact.icon)) {
            icon->setScale(fact.iconScale);
            icon->setxas3(fact.iconX);
            icon->setyas3(fact.iconY);
            addChild(icon, 1);
        }
        WQLabel* caption = blackText(fact.captionWidth, 36, text(fact.caption), 22);
        caption->setxas3(fact.captionX);
        caption->setyas3(fact.captionY);
        addChild(caption, 1);
    }
    m_changeButton = WQButton::create("btn_change_h_g_0.png");
    m_changeButton->setName("change_portrait");
    // Under the name, above the board.
    m_changeButton->setxas3(10);
    m_changeButton->setyas3(168);
    m_changeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhujiaoInfoUI::onChangePortrait),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_changeButton, 2);
}

void ZhujiaoInfoUI::onChangePortrait(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The block does not open the portrait choice itself. Whoever listens for this event does, so
    // the block needs no pointer to its panel.
    WQEvent::dispatchEvent(WQEvent::create(NEED_SEL_TOUXIANG_MODE));
}

// The slot is a reference to the member pointer, so the first call stores the new label there.
// Position and width count only in that call; later calls change the text and ignore the other
// arguments.
void ZhujiaoInfoUI::setValue(WQLabel*& slot, const std::string& value, float x, float y, float width) {
    if (!slot) {
        slot = blackText(width, 36, value, 22);
        slot->setxas3(x);
        slot->setyas3(y);
        addChild(slot, 1);
        return;
    }
    slot->setString(value);
}

// May be called again whenever the player's state changes. Each missing part of that state falls
// back to an empty name or a 0, so the block can also be shown before the data is there.
void ZhujiaoInfoUI::initshow() {
    const UserData* user = GlobalData::user;
    const UserBaseData* profile = ownProfile();
    const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
    const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    const std::string name = profile ? profile->getName() : "";
    if (!m_name) {
        m_name = TextFieldManager::createCommonText(150, 30, name, TextFieldManager::DEFAULT_FONT, 24,
                                                    TextFieldManager::WHITE_TEXT_COLOR);
        m_name->setxas3(15);
        m_name->setyas3(139);
        addChild(m_name, 1);
    } else {
        m_name->setString(name);
    }
    // Only sex 1 gives "tqd_203"; any other value, and a missing profile, gives "tqd_204".
    setValue(m_gender, text(profile && profile->getSex() == 1 ? "tqd_203" : "tqd_204"), 170, 230, 170);
    setValue(m_level, std::to_string(hero ? hero->getLevel() : 0), 170, 270, 170);
    setValue(m_exp,
             std::to_string(hero ? hero->getExp() : 0) + "/" + std::to_string(hero ? hero->getExpToNextLevel() : 0),
             170, 310, 170);
    setValue(m_power, std::to_string(formations ? formations->getUserAtkPower() : 0), 180, 350, 160);
    const SysZhujiaoUpgradeInfo* row = SysDataConfig::getZhujiaoShengjiInfo(hero ? hero->getLevel() : 0);
    const UserVipInfo* vip = user ? user->getUserVipInfo() : nullptr;
    const SysVipInfo* vipRow = SysDataConfig::getSysVipInfo(vip ? vip->getVipLevel() : 0);
    engine::Array* up = formations ? formations->getHeroUpFormationDataList(1) : nullptr;
    // The limit adds the allowance of the hero's level to the extra places of the VIP level, a
    // missing row adding 0. With 5 from the level, 2 from VIP and 4 heroes placed, the label reads
    // "4/7".
    const int limit = (row ? row->getFightHeroNumberLimit() : 0) + (vipRow ? vipRow->getAddFormationHeroNumber() : 0);
    setValue(m_heroCount, std::to_string(up ? up->count() : 0) + "/" + std::to_string(limit), 540, 310, 80);
    setValue(m_charm, std::to_string(hero ? hero->getInt4() : 0), 470, 350, 150);
    // Partner name and level are not read from the user data here. The defaults are set only while
    // the labels do not exist, so a refresh keeps what setPartner and setPartnerLevel showed
    // earlier.
    if (!m_partner) setPartner(text("tqd_223"));
    if (!m_partnerLevel) setPartnerLevel(0);
    showSign();
}

void ZhujiaoInfoUI::setPartner(const std::string& name) { setValue(m_partner, name, 470, 230, 150); }

void ZhujiaoInfoUI::setPartnerLevel(int level) { setValue(m_partnerLevel, std::to_string(level), 520, 270, 100); }

void ZhujiaoInfoUI::refreshPortrait() {
    if (m_portrait) m_portrait->initshow();
}

void ZhujiaoInfoUI::showSign() {
    const UserBaseData* profile = ownProfile();
    // An empty sign shows the placeholder, which is never taken for the text.
    if (m_signBox) m_signBox->setText(profile ? profile->getSignature() : "");
}

void ZhujiaoInfoUI::editBoxReturn(engine::EditBox* box) {
    const UserBaseData* profile = ownProfile();
    if (!box || !profile) return;
    const std::string sign = box->getText();
    // An unchanged sign costs no request. Clearing a sign that was set does count as a change, and
    // the empty text is sent.
    if (sign == profile->getSignature()) return;
    CNetWorkManager* network = Global::getNetworkManager();
    // The typed text stays in the box and the profile is untouched, so pressing return again makes
    // another attempt.
    if (!network) {
        engine::log("ZhujiaoInfoUI: no network to send the feeling sign");
        return;
    }
    network->getDataManager()->sendCmd(PlayerOperaterReq::CHANGE_FEELINGSIGN,
                                       engine::Array::createWith({engine::String::create(sign)}), this,
                                       engine::callfuncO(&ZhujiaoInfoUI::onSignChanged), kRequestTimeout);
}

void ZhujiaoInfoUI::onSignChanged(engine::Object* reply) {
    // Keeps the block alive to the end of the handler, even if something called from here drops
    // the last other reference.
    engine::RetainGuard keep(this);
    const ReplyReader answer(reply, PlayerOperaterReq::CHANGE_FEELINGSIGN);
    engine::Array* record = answer.arrayAt(0);
    UserBaseData* profile = ownProfile();
    // Success means that the reply holds a record at index 0 and that there is still a profile to
    // load it into. The profile is loaded before showSign, because showSign reads the sign from
    // there and not from the reply.
    if (record && profile) {
        profile->loadPacket(record);
        showSign();
        RootServices::floatingMsg(text("tqd_852"));
        return;
    }
    engine::log("ZhujiaoInfoUI: the feeling sign was refused");
    // Puts the profile's sign back, replacing the text that was not accepted.
    showSign();
}
