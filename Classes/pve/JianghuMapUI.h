#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;

namespace engine {
class Armature;
class Bone;
class Sprite;
class SpriteFrame;
}  // namespace engine

/// The battlefield under the figures: the picture on the "ditu" animation at (320, 480), its
/// shakes and speed lines, and the slide of a new picture from above. PvE pictures are
/// "scene/jianghumap/NAME.png", the other fights' "scene/map/NAME.png"; each is registered as
/// the frame "NAME.png" while shown and removed afterwards.
class JianghuMapUI : public WQLayer {
public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kSlideFromY = 1440;

    static JianghuMapUI* create(bool flag);
    ~JianghuMapUI() override;
    void initJianghuMapUI(int fightType, const std::string& picture);
    void changeMapBoneImg(int fightType, const std::string& picture);
    /// Prepares the slide to `picture` (hidden at y 1440) and calls back at once.
    void initChangeMap(int fightType, const std::string& picture, engine::Object* target,
                       engine::SelCallFuncO selector);
    /// Slides the prepared picture in, shows it on the bone, drops the old frame, calls back.
    void changeMapScoll(engine::Object* target, engine::SelCallFuncO selector);
    void mapzhendong();
    void showBossAtkDoudong();
    void showMapZhezhao();
    void hideMapZhezhao();
    /// Calls back at once with a boxed 1.
    void showWarning(engine::Object* target, engine::SelCallFuncO selector);

    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    [[nodiscard]] const std::string& getFrameName() const { return m_frameName; }
    [[nodiscard]] engine::Sprite* getIncoming() const { return m_incoming; }
    void onFrameEvent(engine::Bone* bone, const std::string& event, int keyFrame, int frame);

private:
    JianghuMapUI() = default;
    [[nodiscard]] static std::string fileOf(int fightType, const std::string& picture);
    void showFrame(const std::string& file, const std::string& frameName);
    void mapScollEnd();

    bool m_flag = false;
    int m_fightType = 0;
    std::string m_picture;
    engine::Armature* m_armature = nullptr;
    WQCallbackContainer* m_callback = nullptr;
    std::string m_file;
    std::string m_frameName;
    std::string m_previousFrameName;
    engine::SpriteFrame* m_frame = nullptr;
    engine::Sprite* m_incoming = nullptr;
    std::string m_incomingFile;
    std::string m_incomingFrameName;
};
