#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class ArmatureAnimation;
class Bone;

/// A skeletal animation built from an armature of a registered editor export (see
/// ArmatureDataManager): a tree of bones showing atlas pictures, posed by the movement that
/// its animation plays. The movements run while the armature is on stage.
///
/// Geometry: the content box is the bounding box of the setup pose's pictures. The default
/// anchor is the export's origin inside that box, so that the position places the export's
/// origin; another anchor places that point of the box (0.5, 0.5: its centre).
class Armature : public Node {
public:
    /// The armature `name` of a registered export; null (logged) when none is registered.
    static Armature* create(const std::string& name);
    ~Armature() override;

    [[nodiscard]] const std::string& getArmatureName() const { return m_data->name; }
    [[nodiscard]] ArmatureAnimation* getAnimation() const { return m_animation; }
    /// The bone of that name, or null.
    [[nodiscard]] Bone* getBone(const std::string& name) const;
    [[nodiscard]] const std::vector<Bone*>& getBones() const { return m_bones; }

    void onEnter() override;
    void update(float dt) override;

private:
    Armature() = default;
    bool initWithData(std::shared_ptr<const ArmatureData> armature, std::shared_ptr<const AnimationData> animation);
    void fitContentBox();

    std::shared_ptr<const ArmatureData> m_data;
    ArmatureAnimation* m_animation = nullptr;
    Node* m_root = nullptr;      // the export's origin; shifted so the box starts at (0, 0)
    std::vector<Bone*> m_bones;  // in the export's order (owned through the tree)
};

}  // namespace engine
