/*
 * Builds the head of the VIP page once and refills it from the player's VIP record. wqviewinit()
 * loads the sheet, places the pictures, labels and bar, and ends with refresh(), which the page
 * can call again whenever the record has changed.
 */
#include "rewards_shop/VipTitle.h"

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "ui/ProgressBar.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// A picture that cannot be created is skipped, so the rest of the head still appears.
void addPicture(WQLayer* parent, const char* name, float x, float y) {
    if (WQImage* picture = WQImage::create(name)) {
        picture->setxas3(x);
        picture->setyas3(y);
        parent->addChild(picture);
    }
}
}  // namespace

VipTitle* VipTitle::create() { return finishCreate(new VipTitle()); }

void VipTitle::wqviewinit() {
    // The bar's background comes with the card widgets' sheet.
    ResLoader::create()->load("card", nullptr);
    addPicture(this, "diban_hero.png", 0, 0);
    addPicture(this, "vip.png", 0, 0);
    addPicture(this, "label_curviplevel.png", 180, 20);
    addPicture(this, "diban_vip_1.png", 360, 20);
    m_level = TextFieldManager::createCommonText(103, 37, "", TextFieldManager::DEFAULT_FONT, 24,
                                                 TextFieldManager::WHITE_TEXT_COLOR);
    m_level->sethAlign(engine::TextHAlignment::Center);
    m_level->setvAlign(engine::TextVAlignment::Center);
    m_level->setxas3(360);
    m_level->setyas3(20);
    addChild(m_level);
    m_bar = ProgressBar::create("uinfo_progressbar_blue.png", "uinfo_progressbar_bg_1.png");
    m_bar->setScale(1.285f);
    m_bar->setxas3(181);
    m_bar->setyas3(62);
    addChild(m_bar);
    // Added after the bar so that the frame lies over it.
    addPicture(this, "uinfo_progressbar_frame.png", 180, 57);
    m_next = TextFieldManager::createCommonText(400, 25, "", TextFieldManager::DEFAULT_FONT, 20,
                                                TextFieldManager::WHITE_TEXT_COLOR);
    m_next->sethAlign(engine::TextHAlignment::Center);
    m_next->setxas3(130);
    m_next->setyas3(88);
    addChild(m_next);
    refresh();
}

void VipTitle::refresh() {
    const UserVipInfo* vip = GlobalData::user ? GlobalData::user->getUserVipInfo() : nullptr;
    // refresh() first runs when wqviewinit() has made all the widgets, so m_level stands for the
    // bar and the lower label as well. Without a VIP record the old texts stay.
    if (!vip || !m_level) return;
    m_level->setString("VIP " + std::to_string(vip->getVipLevel()));
    engine::Array* progress = vip->get_VipProgress();
    // Sets the total paid so far against entry 1 of the progress array.
    m_bar->refresh(static_cast<float>(vip->getTotalPaid()), static_cast<float>(ArrayFactory::getInt(progress, 1)),
                   nullptr, nullptr, 0.5f, nullptr, true, 0);
    const int need = vip->getNextLvNeed();
    auto* texts = TextManager::getInstance();
    // A need of 0 marks the top level. Otherwise, at level 3 with 200 still needed, the line is
    // tqd_812, 200, tqd_813, 4.
    m_next->setString(need != 0 ? texts->getTextByTid("tqd_812") + std::to_string(need) +
                                      texts->getTextByTid("tqd_813") + std::to_string(vip->getVipLevel() + 1)
                                : texts->getTextByTid("tqd_811"));
}
