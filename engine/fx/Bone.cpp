/*
 * Holds a bone's pictures and poses the node that carries them. Creation fills two parallel
 * vectors, m_displays and m_skins, then applies the setup pose. After that applyPose sets the
 * transform, while every change of picture passes through show, which detaches the old display and
 * attaches the new one. The bone retains its non-null displays itself, shown or not.
 */
#include "engine/fx/Bone.h"

#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
// Display indexes beyond this are not an armature anyone drew; they would only allocate.
constexpr int kMaxDisplays = 1024;
}  // namespace

Bone* Bone::create(const BoneData& data) {
    auto* bone = new Bone();
    if (!bone->initWithData(data)) {
        delete bone;
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

bool Bone::initWithData(const BoneData& data) {
    if (!init()) return false;
    m_data = data;
    setName(data.name);
    setZOrder(data.z);
    setCascadeColorEnabled(true);
    for (const DisplayData& d : data.displays) {
        Node* display = nullptr;
        if (!d.name.empty()) {
            if (SpriteFrameCache::getInstance()->hasSpriteFrame(d.name))
                display = Sprite::createWithSpriteFrameName(d.name);
            else
                log("Bone %s: no sprite frame %s (is its atlas sheet registered?)", data.name.c_str(), d.name.c_str());
        }
        // A null is pushed too, so indexes keep matching data.displays. The bone needs its own
        // reference because a display that is not shown has no parent to hold it.
        if (display) display->retain();
        m_displays.push_back(display);
        m_skins.push_back(d.skin);
        place(display, d.skin);
    }
    resetToSetupPose();
    return true;
}

Bone::~Bone() {
    for (Node* display : m_displays)
        if (display) display->release();
}

Armature* Bone::getArmature() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* armature = as<Armature>(n)) return armature;
    return nullptr;
}

void Bone::place(Node* display, const ArmatureTransform& skin) {
    if (!display) return;
    display->setPosition(skin.x, skin.y);
    display->setScale(skin.scaleX, skin.scaleY);
    display->setRotation(skin.rotation);
}

void Bone::addDisplay(Node* display, int index) {
    if (index < 0 || index >= kMaxDisplays) return;
    const auto at = static_cast<std::size_t>(index);
    // Index 4 on a bone with two displays grows both vectors to five; one index reads both, so
    // their lengths must stay equal.
    if (at >= m_displays.size()) {
        m_displays.resize(at + 1, nullptr);
        m_skins.resize(at + 1);
    }
    // The slot may already hold this same display, which must then survive the release below.
    RetainGuard keep(display);
    const bool shown = index == m_displayIndex;
    // Detaches the old picture before its release. This sets m_displayIndex to -1, and the closing
    // show(index) restores it.
    if (shown) show(-1);
    if (m_displays[at]) m_displays[at]->release();
    m_displays[at] = display;
    if (display) {
        display->retain();
        if (display->getParent()) display->removeFromParentAndCleanup(false);
        place(display, m_skins[at]);
    }
    if (shown) show(index);
}

void Bone::removeDisplay(int index) {
    if (index >= 0 && index < getDisplayCount()) addDisplay(nullptr, index);
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    m_forcedDisplay = force;
    show(index);
}

Node* Bone::getDisplay(int index) const {
    return index >= 0 && index < getDisplayCount() ? m_displays[static_cast<std::size_t>(index)] : nullptr;
}

void Bone::show(int index) {
    // With two displays, index 3 becomes -1, for which getDisplay returns null, so nothing is
    // shown.
    if (index < -1 || index >= getDisplayCount()) index = -1;
    Node* current = getDisplayRenderNode();
    Node* next = getDisplay(index);
    if (current != next && current && current->getParent() == this) removeChild(current, false);
    m_displayIndex = index;
    if (next && next->getParent() != this) addChild(next);
}

void Bone::applyPose(const ArmatureTransform& delta, const Color3B& color, std::uint8_t opacity, int displayIndex) {
    const ArmatureTransform& pose = m_data.pose;
    // Each call starts from the setup pose, so deltas do not pile up: setup scale 2 and rotation
    // 30 with delta 0.5 and 15 give 1 and 45.
    setPosition(pose.x + delta.x, pose.y + delta.y);
    setScale(pose.scaleX * delta.scaleX, pose.scaleY * delta.scaleY);
    setRotation(pose.rotation + delta.rotation);
    setOpacity(opacity);
    setColor(color);
    if (!m_forcedDisplay && displayIndex != m_displayIndex) show(displayIndex);
}

void Bone::resetToSetupPose() { applyPose({}, colors::kWhite, 255, m_displays.empty() ? -1 : 0); }

}  // namespace engine
