#pragma once

#include <string>
#include <vector>

#include "engine/fx/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature;

/// One bone of an armature: a node posed by the playing movement, showing one of its
/// displays (pictures) at a time. Child bones hang under their parent bone.
class Bone : public Node {
public:
    /// A bone of `data`'s setup pose with its export pictures; autoreleased.
    static Bone* create(const BoneData& data);
    ~Bone() override;

    [[nodiscard]] const std::string& getBoneName() const { return m_data.name; }
    [[nodiscard]] const BoneData& getBoneData() const { return m_data; }
    /// The armature the bone belongs to, or null.
    [[nodiscard]] Armature* getArmature() const;

    /// Puts `display` (retained) at `index`, replacing what was there (its place relative to
    /// the bone is kept for the new one) or appending; a gap is filled with empty displays.
    /// The bone shows it at once when `index` is the current display.
    void addDisplay(Node* display, int index);
    /// Empties the display at `index` (the index stays; showing it shows nothing).
    void removeDisplay(int index);
    /// Shows the display at `index` (-1: none). With `force`, the movement's key frames no
    /// longer change the bone's display until this is called again without it.
    void changeDisplayWithIndex(int index, bool force);
    [[nodiscard]] int getDisplayIndex() const { return m_displayIndex; }
    /// The display at `index`, or null.
    [[nodiscard]] Node* getDisplay(int index) const;
    /// The display shown now, or null.
    [[nodiscard]] Node* getDisplayRenderNode() const { return getDisplay(m_displayIndex); }
    [[nodiscard]] int getDisplayCount() const { return static_cast<int>(m_displays.size()); }

    /// Poses the bone: the setup pose plus `delta` (scales multiply), the colour and opacity,
    /// and, unless forced, the display index.
    void applyPose(const ArmatureTransform& delta, const Color3B& color, std::uint8_t opacity, int displayIndex);
    /// Back to the setup pose showing display 0 (unless forced).
    void resetToSetupPose();

private:
    Bone() = default;
    bool initWithData(const BoneData& data);
    void show(int index);
    static void place(Node* display, const ArmatureTransform& skin);

    BoneData m_data;
    std::vector<Node*> m_displays;  // retained, may be null
    std::vector<ArmatureTransform> m_skins;
    int m_displayIndex = -1;
    bool m_forcedDisplay = false;
};

}  // namespace engine
