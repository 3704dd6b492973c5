/*
 * Builds a tree of bone nodes from registered armature data, sizes itself around what the bones
 * display, and lets an ArmatureAnimation play on it. The bones hang below m_root, a node between
 * them and the armature, so the whole skeleton can be shifted without touching bone positions.
 * Entering the scene requests the per-frame update that drives the animation.
 */
#include "engine/fx/Armature.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/fx/Bone.h"

namespace engine {

// Returns null for an unknown name or a failed setup. The result is autoreleased, so a caller that
// keeps it must retain it or add it to a parent.
Armature* Armature::create(const std::string& name) {
    auto* manager = ArmatureDataManager::getInstance();
    auto data = manager->getArmatureData(name);
    if (!data) {
        log("Armature: no armature %s is registered", name.c_str());
        return nullptr;
    }
    auto* armature = new Armature();
    if (!armature->initWithData(std::move(data), manager->getAnimationData(name))) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

bool Armature::initWithData(std::shared_ptr<const ArmatureData> armature,
                            std::shared_ptr<const AnimationData> animation) {
    if (!init()) return false;
    m_data = std::move(armature);
    setCascadeColorEnabled(true);
    m_root = Node::create();
    addChild(m_root);

    const auto& bones = m_data->bones;
    std::vector<int> parents(bones.size(), -1);
    std::vector<int> depth(bones.size(), 0);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // A negative index means the bone hangs from m_root; a bone naming itself as parent is
        // treated the same way.
        parents[i] = bones[i].parent.empty() ? -1 : m_data->boneIndex(bones[i].parent);
        if (parents[i] == static_cast<int>(i)) parents[i] = -1;
    }
    // Depth by following parents; a chain longer than the bones is a loop, whose bones then
    // hang from the root.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        int d = 0;
        for (int p = parents[i]; p >= 0 && d <= static_cast<int>(bones.size());
             p = parents[static_cast<std::size_t>(p)])
            ++d;
        // With three bones a proper chain has at most two steps, so a count of 4 proves a loop.
        // The cut takes effect at once: if A and B name each other, A moves to the root with depth
        // 0 and B then gets depth 1 under it.
        if (d > static_cast<int>(bones.size())) {
            parents[i] = -1;
            d = 0;
        }
        depth[i] = d;
    }
    for (const BoneData& data : bones) {
        Bone* bone = Bone::create(data);
        if (!bone) return false;
        m_bones.push_back(bone);
    }
    std::vector<std::size_t> order(bones.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting by depth attaches parents before their children; the stable sort keeps data order
    // within a depth.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    for (std::size_t i : order) {
        const int p = parents[i];
        Node* parent = p >= 0 ? m_bones[static_cast<std::size_t>(p)] : m_root;
        if (p >= 0 && m_bones[static_cast<std::size_t>(p)]->getParent() == nullptr) parent = m_root;  // loop member
        parent->addChild(m_bones[i]);
    }

    m_animation = new ArmatureAnimation(this, std::move(animation));
    fitContentBox();
    return true;
}

Armature::~Armature() {
    if (m_animation) {
        // The animation was given a plain pointer to this armature and may outlive it through
        // another reference, so the link is cut before the release.
        m_animation->detach();
        m_animation->release();
    }
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* bone : m_bones)
        if (bone->getBoneName() == name) return bone;
    return nullptr;
}

void Armature::fitContentBox() {
    // The bounds start inverted, so they stay so when no bone has a display, and the size then
    // becomes zero.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (Bone* bone : m_bones) {
        Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        AffineTransform toRoot = display->nodeToParentTransform();
        // Each ancestor's transform is multiplied on the left, taking the box from display space
        // up to the space of m_root.
        for (Node* n = bone; n && n != m_root; n = n->getParent()) toRoot = n->nodeToParentTransform() * toRoot;
        const Size& size = display->getContentSize();
        const Rect box = toRoot.applyToRect({0, 0, size.width, size.height});
        x0 = std::min(x0, box.getMinX());
        y0 = std::min(y0, box.getMinY());
        x1 = std::max(x1, box.getMaxX());
        y1 = std::max(y1, box.getMaxY());
    }
    if (x1 < x0 || y1 < y0) {
        setContentSize({0, 0});
        setAnchorPoint({0, 0});
        return;
    }
    const Size size{x1 - x0, y1 - y0};
    setContentSize(size);
    // Moves the box's corner to the origin and puts the anchor on the skeleton's own origin. For x
    // from -30 to 70, the root shifts by 30 and the anchor is 30 / 100 = 0.3.
    m_root->setPosition(-x0, -y0);
    setAnchorPoint({size.width > 0 ? -x0 / size.width : 0, size.height > 0 ? -y0 / size.height : 0});
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    // Keeps the armature alive if something run by the animation drops its last reference.
    RetainGuard self(this);
    m_animation->update(dt);
}

}  // namespace engine
