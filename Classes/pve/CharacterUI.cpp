/*
 * Draws and animates one fighter with its picture, name and bar. create reads an array into the
 * fields, wqviewinit builds the nodes from them, and changeData refills the same figure later. A
 * step method stores a callback and plays a movement; the movement's frame event reaches
 * onFrameEvent, which either starts the next movement or ends the step through fire. The steps
 * share m_callback, so one can wait at a time. Entering and dropping report through m_arrival and
 * m_drop instead.
 */
#include "pve/CharacterUI.h"

#include <algorithm>

#include "core/ArtNumUtils.h"
#include "core/SoundPlayer.h"
#include "core/WQCallbackContainer.h"
#include "data/EffDefine.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/Bone.h"
#include "engine/scene/Sprite.h"
#include "pve/FightPictures.h"
#include "pve/FightReplay.h"
#include "ui/ProgressBar.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

// The figures' slots are engine positions with y upwards, so larger values lie above the screen's
// top edge.
constexpr float kDesignHeight = 960;
// Figures stand close together: their pictures are drawn small enough to leave the names of
// their neighbours in view (the further enemies are scaled down again by their animation).
float pictureScale(int kind) {
    if (kind == 0) return 0.55f;
    return kind <= 2 ? 0.8f : 0.7f;
}

// A null array, an index past its end and an element of another type all read as 0, so short data
// gives defaults; the two readers below work alike.
int intAt(engine::Array* data, std::size_t i) {
    auto* v = data && i < data->count() ? engine::as<engine::Integer>(data->objectAt(i)) : nullptr;
    return v ? v->getValue() : 0;
}

bool boolAt(engine::Array* data, std::size_t i) {
    engine::Object* o = data && i < data->count() ? data->objectAt(i) : nullptr;
    if (auto* b = engine::as<engine::Bool>(o)) return b->getValue();
    // A number serves as a flag too: 0 is false, anything else true.
    if (auto* n = engine::as<engine::Integer>(o)) return n->getValue() != 0;
    return false;
}

std::string stringAt(engine::Array* data, std::size_t i) {
    auto* v = data && i < data->count() ? engine::as<engine::String>(data->objectAt(i)) : nullptr;
    return v ? v->getString() : "";
}

bool noPicture(const std::string& path) { return path.empty() || path == "none"; }

}  // namespace

CharacterUI* CharacterUI::create(int fightType, engine::Array* data) {
    auto* figure = new CharacterUI();
    figure->m_fightType = fightType;
    // Read before finishCreate, so that the fields are set when the view is built from them.
    figure->readData(data, 0);
    return finishCreate(figure);
}

CharacterUI::~CharacterUI() {
    // m_shownPicture is empty unless placePicture acquired a picture, so each acquire is given
    // back once.
    if (!m_shownPicture.empty()) FightPictures::release(m_shownPicture);
    // liftLabels may have moved the name and the bar to another layer, which would keep them after
    // the figure is gone. They are taken off there before the figure's own references are
    // released.
    for (engine::Node* node : {static_cast<engine::Node*>(m_nameLabel), static_cast<engine::Node*>(m_hpBar)}) {
        if (!node) continue;
        if (node->getParent() && node->getParent() != this) node->removeFromParentAndCleanup(true);
        node->release();
    }
    engine::safeRelease(m_callback);
}

// Reads a figure's elements 0 to 10 from offset on. create passes them alone; changeData's array
// has the fight type in front, so with offset 1 the name is element 5 instead of 4.
void CharacterUI::readData(engine::Array* data, int offset) {
    const auto at = [offset](int i) { return static_cast<std::size_t>(offset + i); };
    m_placeholder = boolAt(data, at(0));
    m_kind = intAt(data, at(1));
    m_index = intAt(data, at(2));
    m_alone = boolAt(data, at(3));
    m_name = m_placeholder ? "" : stringAt(data, at(4));
    m_killProgress = intAt(data, at(5));
    m_killNeed = intAt(data, at(6));
    m_effType = intAt(data, at(7));
    m_curHp = intAt(data, at(8));
    m_maxHp = intAt(data, at(9));
    m_picture = m_placeholder ? "" : stringAt(data, at(10));
    // Kind 1 has a bar of kill progress out of 1000, which replaces the hit points read above.
    if (m_kind == 1) {
        m_curHp = fight_replay::groupBarValue(m_killProgress, m_killNeed);
        m_maxHp = 1000;
    }
    // Decides for kind 0 whether onSlideEnd reports the arrival; the other kinds pass it on with
    // their report.
    m_isLast = m_alone;
}

void CharacterUI::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    m_armature = engine::Armature::create(m_kind == 0 ? "zhandou" : "diren");
    if (m_armature) {
        m_armature->setScale(animationScale());
        m_armature->getAnimation()->setFrameEventCallFunc(this, engine::frameEventSelector(&CharacterUI::onFrameEvent));
        // The slots name the figure's top-left corner because of this anchor: y 960 plus its
        // height puts it just above the screen.
        m_armature->setAnchorPoint({0, 1});
        addChild(m_armature);
        play(m_kind == 0 ? "h_zhanli" : "n_zhanli");
        placePicture();
    } else {
        // Without its animation the figure shows nothing and its steps never end.
        engine::log("CharacterUI: the fight animations are not registered");
    }
    if (m_kind == 0) {
        m_missile = WQImage::create("atk_magic");
        if (m_missile) {
            // Hidden until playAtkMc sends it off for a bowman's strike; order 2 draws it over the
            // armature and under the labels at 3.
            m_missile->setVisible(false);
            addChild(m_missile, 2);
        }
    }
    m_nameLabel = TextFieldManager::createCommonText(nameWidth(), 35, m_name, TextFieldManager::DEFAULT_FONT,
                                                     m_kind == 0 ? 22 : (m_kind <= 2 ? 30 : 24),
                                                     TextFieldManager::WHITE_TEXT_COLOR);
    m_nameLabel->setStrokeInfo(engine::Color3B{0, 0, 0}, 0, 0, 2, false);
    // The figure keeps its own reference, since liftLabels takes the label from its parent before
    // adding it to another layer.
    m_nameLabel->retain();
    addChild(m_nameLabel, 3);
    // Must come before the two calls that place and hide the labels, as they use the bar made
    // here.
    buildBar();
    placeLabels();
    if (m_armature) m_armature->setPosition(startSlot());
    hideCharacterXuetiaoAndName();
}

void CharacterUI::buildBar() {
    if (!m_hpBar) {
        m_hpBar = ProgressBar::create("npcxuetiao1", "npcxuetiao2");
        m_hpBar->retain();
        addChild(m_hpBar, 3);
    }
    // Kind 0 has a bar as well, though a hidden one, so code shared by all kinds can use m_hpBar
    // without a null check.
    if (m_kind == 0) {
        m_hpBar->setVisible(false);
        return;
    }
    // A placeholder has no values to show and gets a full bar, 1 of 1.
    if (m_placeholder)
        m_hpBar->refresh(1, 1);
    else if (m_kind == 1)
        m_hpBar->refresh(static_cast<float>(m_curHp), 1000);
    else
        m_hpBar->refresh(static_cast<float>(m_curHp), static_cast<float>(m_maxHp), nullptr, nullptr, kBarSeconds,
                         nullptr, true);
}

void CharacterUI::placeLabels() {
    static constexpr float kOwnLabels[4][2] = {{165, 542}, {321, 542}, {25, 636}, {482, 636}};
    float barX = 0, barY = 0, labelX = 0, labelY = 0, barScale = 1;
    if (m_kind == 0) {
        // An index outside 0 to 3 uses the nearest place instead of reading past the table; the
        // slot functions clamp in the same way.
        const int i = std::clamp(m_index, 0, 3);
        m_nameLabel->setxas3(kOwnLabels[i][0]);
        m_nameLabel->setyas3(kOwnLabels[i][1]);
        return;
    }
    if (m_kind <= 2) {
        barX = 217, barY = 300, labelX = 240, labelY = 265, barScale = 1.5f;
    } else if (m_kind == 3) {
        const bool right = m_index >= 2;
        barX = right ? 370 : 90, barY = 245, labelX = right ? 380 : 95, labelY = 215, barScale = 1.2f;
    } else {
        // These labels follow the figure's standing place: index 0 stands at x -35, so they are
        // placed from 135.
        const float x = standingSlot().x + 170;
        const bool front = m_index <= 1;
        barX = x, barY = front ? 300 : 245, labelX = x, labelY = front ? 265 : 215, barScale = 1.2f;
    }
    m_hpBar->setScale(barScale);
    m_hpBar->setxas3(barX);
    m_hpBar->setyas3(barY);
    // The places are those of a 150-wide box: a wider one keeps its centre.
    m_nameLabel->setxas3(labelX - (nameWidth() - 150) / 2);
    m_nameLabel->setyas3(labelY);
}

float CharacterUI::nameWidth() const {
    // The enemies' names (a round's name, two-word fighters' names) need more than 150.
    if (m_kind == 0) return 150;
    // placeLabels moves the box left by half of what exceeds 150: 260 shifts it by 55, from 240 to
    // 185.
    return m_kind <= 2 ? 260 : 200;
}

engine::Bone* CharacterUI::pictureBone() const {
    return m_armature ? m_armature->getBone(m_kind == 0 ? "fashi" : "boss") : nullptr;
}

// Empties all three bones whatever the kind, because placePicture can fill two of them. The
// picture is released after its displays are gone, and the cleared name prevents a second release.
void CharacterUI::clearPicture() {
    if (m_armature)
        for (const char* name : {"fashi", "boss", "yuancheng"})
            if (engine::Bone* bone = m_armature->getBone(name)) bone->removeDisplay(0);
    if (!m_shownPicture.empty()) FightPictures::release(m_shownPicture);
    m_shownPicture.clear();
}

void CharacterUI::placePicture() {
    // Comes before the checks, so a placeholder or a figure whose new picture fails ends up bare
    // instead of keeping the old one.
    clearPicture();
    if (m_placeholder || !m_armature) return;
    engine::SpriteFrame* frame =
        noPicture(m_picture) ? nullptr : FightPictures::acquire(m_picture, kPictureWidth, kPictureHeight);
    if (!frame) {
        engine::log("CharacterUI: figure %d of kind %d shows no picture", m_index, m_kind);
        return;
    }
    // Stored only once a frame was acquired; the releases elsewhere go by this name.
    m_shownPicture = m_picture;
    const float scale = pictureScale(m_kind);
    auto show = [&](engine::Bone* bone) {
        if (!bone) return;
        // Each bone gets nodes of its own from the one frame, since a node can have only one
        // parent. The scale sits on the inner sprite, not on the holder that the bone displays.
        engine::Node* holder = engine::Node::create();
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setScale(scale);
        holder->addChild(sprite);
        bone->addDisplay(holder, 0);
    };
    show(pictureBone());
    // A bowman of kind 0 carries the picture on a second bone, besides the one from pictureBone.
    if (m_effType == EffDefine::BOWMAN && m_kind == 0) show(m_armature->getBone("yuancheng"));
}

// Turns the figure into another fighter and sends it back to its start slot. The armature chosen
// in wqviewinit is kept, so a figure made as kind 0 must stay kind 0, and one of another kind must
// not become 0.
void CharacterUI::changeData(engine::Array* data, float delay) {
    m_fightType = intAt(data, 0);
    readData(data, 1);
    // The outcome of the last fight must not leak into the next: with m_dead left set, the first
    // hit would end in the death movement.
    m_dead = false;
    m_chest = m_coins = false;
    m_lost = 0;
    m_nameLabel->setString(m_name);
    buildBar();
    placeLabels();
    setVisible(true);
    if (m_armature) {
        m_armature->stopAllActions();
        m_armature->setScale(animationScale());
        // Undoes a fade by tweenHideCharacter, which would leave the new fighter invisible.
        m_armature->setOpacity(255);
        m_armature->setPosition(startSlot());
        play(m_kind == 0 ? "h_zhanli" : "n_zhanli");
    }
    hideCharacterXuetiaoAndName();
    // Cancels a picture still pending from an earlier call. With a positive delay the old picture
    // stays until the timer replaces it.
    unschedule(&CharacterUI::placeDelayedPicture);
    if (delay <= 0)
        placePicture();
    else
        scheduleOnce(&CharacterUI::placeDelayedPicture, delay);
}

void CharacterUI::placeDelayedPicture(float /*dt*/) { placePicture(); }

// Kind 3 is drawn at 0.8 in fight types 0, 2 and 4, kind 4 in types 1 and 3; other pairs, such as
// kind 4 in type 0, keep full size.
float CharacterUI::animationScale() const {
    const bool pveOrBoss = m_fightType == 0 || m_fightType == 2 || m_fightType == 4;
    const bool duel = m_fightType == 1 || m_fightType == 3;
    return (m_kind == 3 && pveOrBoss) || (m_kind == 4 && duel) ? 0.8f : 1.0f;
}

float CharacterUI::animationHeight() const { return m_armature ? m_armature->getContentSize().height : 0; }

// Where a figure waits out of view before it slides in. Kind 0 starts far to the right for even
// indexes and far to the left for odd ones; the others wait above the screen. With an animation
// height of 400, kind 1 starts at y 1360, its lower edge at 960.
engine::Point CharacterUI::startSlot() const {
    const float a = animationHeight();
    switch (m_kind) {
        case 0: {
            static constexpr float kStart[4][2] = {{1280, 640}, {-640, 640}, {1280, -960}, {-640, -960}};
            const int i = std::clamp(m_index, 0, 3);
            return {kStart[i][0], kStart[i][1]};
        }
        case 1:
        case 2:
            return {0, kDesignHeight + a};
        case 3:
            return {m_index >= 2 ? 190.0f : -90.0f, 1010 + a};
        default: {
            static constexpr float kX[4] = {-35, 140, -140, 255};
            const int i = std::clamp(m_index, 0, 3);
            return {kX[i], (i <= 1 ? kDesignHeight : 1010.0f) + a};
        }
    }
}

// Where the slide ends. With an animation height of 400, kind 1 stops at 960 + 200 - 140 = 1020.
// In the last case indexes 0 and 1 form the front row and stand lower, at 945 against 1000.
engine::Point CharacterUI::standingSlot() const {
    const float a = animationHeight();
    switch (m_kind) {
        case 0: {
            static constexpr float kStand[4][2] = {{19, 660}, {180, 660}, {-117, 570}, {343, 570}};
            const int i = std::clamp(m_index, 0, 3);
            return {kStand[i][0], kStand[i][1]};
        }
        case 1:
        case 2:
            return {0, kDesignHeight + a / 2 - 140};
        case 3:
            return {m_index >= 2 ? 190.0f : -90.0f, kDesignHeight + a / 2 - 160};
        default: {
            static constexpr float kX[4] = {-35, 140, -140, 255};
            const int i = std::clamp(m_index, 0, 3);
            return {kX[i], kDesignHeight + a / 2 - (i <= 1 ? 215.0f : 160.0f)};
        }
    }
}

float CharacterUI::slideDelay() const {
    if (m_kind != 0) return 0;
    // The heroes enter one after another: index 1 at once, then 0, 2 and 3, each 0.2 seconds after
    // the one before.
    static constexpr float kDelay[4] = {0.2f, 0, 0.4f, 0.6f};
    return kDelay[std::clamp(m_index, 0, 3)];
}

void CharacterUI::play(const char* movement) {
    if (m_armature) m_armature->getAnimation()->play(movement, 0);
}

// Ends the current step. The holder is cleared before the call because the callback may start the
// next step, which stores its own callback there; clearing afterwards would wipe that one. A
// repeated frame event finds the holder empty and does nothing.
void CharacterUI::fire() {
    engine::Object* target = m_callback ? m_callback->getCallbackTarget() : nullptr;
    engine::SelCallFuncO selector = m_callback ? m_callback->getCallbackSelector() : nullptr;
    if (!target || !selector) return;
    engine::RetainGuard keepTarget(target);
    engine::RetainGuard keepSelf(this);
    m_callback->clearCallback();
    (target->*selector)(this);
}

void CharacterUI::moveIn(engine::Object* owner, MoveCallback arrival) {
    m_owner.reset(owner);
    m_arrival = arrival;
    if (!m_armature) return;
    setVisible(true);
    m_armature->setPosition(startSlot());
    auto* slide = engine::MoveTo::create(kSlideSeconds, standingSlot());
    // Both sequences end in onSlideEnd, which either reports the arrival or plays the landing
    // first.
    auto* end = engine::CallFunc::create([this] { onSlideEnd(); });
    if (m_kind == 0) {
        // Wrapped in an action so that the sound follows this hero's delay instead of playing when
        // moveIn is called.
        auto* sound = engine::CallFunc::create([] { SoundPlayer::playYinXiaoWithSimpleName("hero_ruchang"); });
        m_armature->runAction(engine::Sequence::create({engine::DelayTime::create(slideDelay()), sound, slide, end}));
    } else {
        m_armature->runAction(engine::Sequence::create({slide, end}));
    }
}

void CharacterUI::liftLabels(WQLayer* layer) {
    if (!layer || m_nameLabel->getParent() == layer) return;
    for (engine::Node* node : {static_cast<engine::Node*>(m_nameLabel), static_cast<engine::Node*>(m_hpBar)}) {
        // Passing false keeps the nodes' running actions, as they only change parents; the
        // figure's own references keep them alive in between.
        node->removeFromParentAndCleanup(false);
        layer->addChild(node);
    }
    placeLabels();
}

void CharacterUI::onSlideEnd() {
    // The other kinds still have to land: the frame event N_ruchang shows their labels and reports
    // the arrival.
    if (m_kind != 0) {
        play("n_ruchang");
        return;
    }
    // The player's hero never drops into place: its name shows once it stands.
    if (m_index == 0) m_nameLabel->setVisible(true);
    // Of the heroes, only one marked last reports, whereas each enemy does so and hands the flag
    // on.
    if (m_isLast && m_arrival) {
        engine::RetainGuard keep(this);
        m_arrival(m_owner.get(), m_isLast, m_kind);
    }
}

// Ends with the frame event H_xialuo, which shows the labels and calls drop for each figure, last
// or not.
void CharacterUI::xialuo(engine::Object* owner, MoveCallback drop) {
    m_owner.reset(owner);
    m_drop = drop;
    SoundPlayer::playYinXiaoWithSimpleName("luodi");
    play("h_xialuo");
}

// Fires the callback on H_bianda or N_bianda.
void CharacterUI::readyAtk(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    play(m_kind == 0 ? "h_bianda" : "n_bianda");
}

void CharacterUI::playAtkMc(engine::Object* target, engine::SelCallFuncO selector, int fightType, int mode,
                            const engine::Point& point) {
    m_targetPoint = point;
    m_callback->setCallBackFunc(target, selector, nullptr);
    hideCharacterXuetiaoAndName();
    if (!m_armature) return;
    // Fight types other than 0, and mode 1, take the boss sequence: HB_xiaoshi moves the figure to
    // the middle through onBossVanished, and HB_chuzhao fires the callback. The position is saved
    // for onBossBack, which restores it in a later step.
    if (fightType != 0 || mode == 1) {
        m_savedPosition = m_armature->getPosition();
        SoundPlayer::playYinXiaoWithSimpleName("bossatk_hero_hide");
        play("HB_xiaoshi");
        return;
    }
    int kind = m_effType;
    // An unknown type is replaced in the local only, so m_effType keeps what the data said and the
    // strike still has a movement to end it.
    if (kind != EffDefine::SOLDIER && kind != EffDefine::MAGIC && kind != EffDefine::BOWMAN) {
        engine::log("CharacterUI: effect type %d strikes as close combat", kind);
        kind = EffDefine::SOLDIER;
    }
    if (kind == EffDefine::SOLDIER) {
        const engine::Point home = m_armature->getPosition();
        // Steps to the point, waits as long and returns. The callback hangs on the frame event
        // H_jinzhan, not on the end of this sequence.
        m_armature->runAction(engine::Sequence::create({engine::MoveTo::create(kStepSeconds, point),
                                                        engine::DelayTime::create(kStepSeconds),
                                                        engine::MoveTo::create(kStepSeconds, home)}));
        SoundPlayer::playYinXiaoWithSimpleName("hero_pve_daokan");
        play("h_jinzhan");
    } else if (kind == EffDefine::MAGIC) {
        SoundPlayer::playYinXiaoWithSimpleName("hero_pve_magic");
        play("h_fashu");
    } else {
        SoundPlayer::playYinXiaoWithSimpleName("hero_pve_bow_dianmang");
        play("h_yuancheng");
        if (m_missile) {
            // The missile starts beside the figure, from (19, 660) at (240, 540), flies to x 320
            // at the target's height, hides there and returns unseen.
            const engine::Point start = m_armature->getPosition() + engine::Point{221, -120};
            m_missile->setPosition(start);
            m_missile->setVisible(true);
            m_missile->runAction(
                engine::Sequence::create({engine::MoveTo::create(kStepSeconds, {320, point.y}), engine::Hide::create(),
                                          engine::MoveTo::create(kStepSeconds, start)}));
        }
    }
}

void CharacterUI::playDefMc(int fightType, int mode, engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    // The same test as in playAtkMc, so a boss strike is met with the general hit movement.
    if (mode == 1 || fightType != 0) {
        play("n_beida");
        return;
    }
    // The reaction goes by m_defType, not by the figure's own m_effType. Each of these movements
    // has a frame event that fires the callback.
    switch (m_defType) {
        case EffDefine::MAGIC:
            play("n_faxibeida");
            break;
        case EffDefine::BOWMAN:
            play("n_yuanchengbeida");
            break;
        case EffDefine::SOLDIER:
            play("n_jinzhanbeida");
            break;
        default:
            engine::log("CharacterUI: defence type %d is hit as close combat", m_defType);
            play("n_jinzhanbeida");
            break;
    }
}

void CharacterUI::refreshTiliBar(int value, int maximum, engine::Object* target, engine::SelCallFuncO selector,
                                 bool chest, bool coins) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    // Kept unclamped for the loss in onBarEnd, while the bar itself gets at least 0.
    m_newValue = value;
    m_chest = chest;
    m_coins = coins;
    // A later positive value does not take this back; changeData does.
    if (value < 1) m_dead = true;
    m_hpBar->refresh(static_cast<float>(std::max(value, 0)), static_cast<float>(maximum), this,
                     engine::callfuncO(&CharacterUI::onBarEnd), kBarSeconds, nullptr, true);
}

void CharacterUI::onBarEnd(engine::Object* /*object*/) {
    // Must be taken before m_curHp changes. A hit from 30 to -20 shows a loss of 50, while m_curHp
    // becomes 0.
    m_lost = m_curHp - m_newValue;
    m_curHp = std::max(m_newValue, 0);
    // Digits show lost hit points, which kind 1 has none of: it ends the step here or goes
    // straight to n_siwang. For the others N_xiaoshanghai decides that after the digits.
    if (m_kind != 1) {
        showDigits(m_lost);
        return;
    }
    if (!m_dead) {
        fire();
        return;
    }
    play("n_siwang");
}

void CharacterUI::showDigits(int lost) {
    const auto digits = fight_replay::damageDigits(lost);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        engine::Bone* bone = m_armature ? m_armature->getBone(DIGIT_BONES[i]) : nullptr;
        if (!bone) continue;
        // An empty entry clears its bone, so that no digit of an earlier hit stays in view.
        if (digits[i].empty()) {
            bone->removeDisplay(0);
            continue;
        }
        engine::Sprite* glyph =
            engine::Sprite::createWithSpriteFrameName(ArtNumUtils::getArtNumImgUrl(ArtNumUtils::RED_NUM, digits[i]));
        // The name is what digitOn reads back.
        if (glyph) glyph->setName(digits[i]);
        bone->addDisplay(glyph, 0);
    }
    play("n_xiaoshanghai");
}

std::string CharacterUI::digitOn(const std::string& bone) const {
    engine::Bone* b = m_armature ? m_armature->getBone(bone) : nullptr;
    engine::Node* display = b ? b->getDisplay(0) : nullptr;
    // A display that is no sprite, such as the holder made in placePicture, counts as no digit.
    return display && dynamic_cast<engine::Sprite*>(display) ? display->getName() : "";
}

// Brings the figure home after a boss strike: HB_daxiaoshi restores the position through
// onBossBack, and HB_chuxian fires the callback. It needs the position that playAtkMc saved.
void CharacterUI::resetBossHeroWeizhi(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    play("HB_daxiaoshi");
}

void CharacterUI::onBossVanished() {
    if (!m_armature) return;
    const engine::Size size = m_armature->getContentSize();
    // Centres the figure on (320, 480) from its top-left anchor: one of 200 by 300 goes to (220,
    // 630).
    m_armature->setPosition({320 - size.width / 2, size.height / 2 + 480});
    play("HB_chuzhao");
}

void CharacterUI::onBossBack() {
    if (m_armature) m_armature->setPosition(m_savedPosition);
    play("HB_chuxian");
}

void CharacterUI::resetCharacterPostion(bool hidden) {
    if (m_armature) {
        // A slide stopped here does not reach onSlideEnd, so its arrival is not reported.
        m_armature->stopAllActions();
        m_armature->setPosition(startSlot());
    }
    if (!hidden) return;
    setVisible(false);
    hideCharacterXuetiaoAndName();
}

// No callback waits for these movements. The hero's name, hidden by playAtkMc, comes back here.
void CharacterUI::playAtkEndRestBianxiao() {
    if (m_kind == 0) {
        play("h_bianxiao");
        showCharacterXuetiaoAndName();
    } else {
        play("n_bianxiao");
    }
}

void CharacterUI::tweenShowCharacter() {
    if (m_armature) m_armature->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    // The label needs its own fade: it is not a child of the armature and may sit in another
    // layer.
    m_nameLabel->runAction(engine::FadeTo::create(kFadeSeconds, 255));
}

void CharacterUI::tweenHideCharacter() {
    if (m_armature) m_armature->runAction(engine::FadeTo::create(kFadeSeconds, 0));
    m_nameLabel->runAction(engine::FadeTo::create(kFadeSeconds, 0));
}

void CharacterUI::showCharacterXuetiaoAndName() {
    if (m_kind != 0) m_hpBar->setVisible(true);
    m_nameLabel->setVisible(true);
}

void CharacterUI::hideCharacterXuetiaoAndName() {
    m_hpBar->setVisible(false);
    m_nameLabel->setVisible(false);
}

void CharacterUI::onFrameEvent(engine::Bone* /*bone*/, const std::string& event, int /*keyFrame*/, int /*frame*/) {
    // The callbacks below may drop the figure while its armature is still delivering the event.
    engine::RetainGuard keep(this);
    if (event == "N_ruchang") {
        showCharacterXuetiaoAndName();
        if (m_arrival) m_arrival(m_owner.get(), m_isLast, m_kind);
    } else if (event == "H_xialuo") {
        showCharacterXuetiaoAndName();
        if (m_drop) m_drop(m_owner.get(), m_isLast, m_kind);
    } else if (event == "H_bianda" || event == "N_bianda" || event == "H_jinzhan" || event == "H_fashu" ||
               event == "H_yuancheng" || event == "HB_chuzhao" || event == "N_beida" || event == "N_jinzhanbeida" ||
               event == "N_faxibeida" || event == "N_yuanchengbeida" || event == "HB_chuxian") {
        fire();
    } else if (event == "HB_xiaoshi") {
        onBossVanished();
    } else if (event == "HB_daxiaoshi") {
        onBossBack();
    } else if (event == "N_xiaoshanghai") {
        // Death follows the digits, and the callback then waits for N_siwang.
        if (m_dead)
            play("n_siwang");
        else
            fire();
    } else if (event == "N_siwang") {
        SoundPlayer::playYinXiaoWithSimpleName("deadhid");
        hideCharacterXuetiaoAndName();
        // Kind 1 is not finished yet: it plays its reward movement first, so the picture stays and
        // the callback waits.
        if (m_kind == 1) {
            play(m_chest ? "n_baoxiang" : "n_jinbi");
            return;
        }
        if (!m_shownPicture.empty()) FightPictures::release(m_shownPicture);
        // Emptied with the release, so that clearPicture or the destructor does not give the
        // picture back again.
        m_shownPicture.clear();
        if (m_armature) m_armature->setPosition(startSlot());
        fire();
    } else if (event == "N_baoxiang") {
        // The figure is hidden and reset before fire, because the callback may refill it through
        // changeData, which makes it visible again.
        setVisible(false);
        hideCharacterXuetiaoAndName();
        clearPicture();
        if (m_armature) m_armature->setPosition(startSlot());
        fire();
    }
}
