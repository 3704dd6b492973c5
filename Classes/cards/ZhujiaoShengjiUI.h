#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class SysZhujiaoUpgradeInfo;
class WQButton;
class WQCallbackContainer;
class WQLabel;

namespace engine {
class Armature;
class Array;
}  // namespace engine

/// One compared line of the level-up popup: caption, old value, arrow, new value.
class ZhujiaoShengjiItem : public WQLayer {
public:
    /// A value the level table lacks: shown as "-".
    static constexpr int kMissing = INT_MIN;
    static ZhujiaoShengjiItem* create(const std::string& caption, int oldValue, int newValue);
    void wqviewinit() override;
    [[nodiscard]] WQLabel* getOldLabel() const { return m_oldLabel; }
    [[nodiscard]] WQLabel* getNewLabel() const { return m_newLabel; }

private:
    ZhujiaoShengjiItem() = default;
    std::string m_caption;
    int m_old = 0;
    int m_new = 0;
    WQLabel* m_oldLabel = nullptr;
    WQLabel* m_newLabel = nullptr;
};

/// The popup of a level rise: six values of the old and the new level row, a star burst and
/// OK. OK shows the feature unlocks of every level passed, one after another, and the caller's
/// callback runs when the last of them closes; without any, at once.
class ZhujiaoShengjiUI : public WQLayer {
public:
    static constexpr const char* QUNXING_EXPORT = "animate/jianghu/qunxing.ExportJson";
    static constexpr const char* JIANTOU_EXPORT = "animate/jianghu/jiantou.ExportJson";
    /// How the popup leaves the screen (the hub installs its own; without one it detaches itself).
    using Closer = void (*)();
    static void setCloser(Closer closer);

    static ZhujiaoShengjiUI* create(int oldLevel, int newLevel);
    ~ZhujiaoShengjiUI() override;
    void wqviewinit() override;
    /// Keeps the callback (when a target is given), connects OK, plays the burst and the sound.
    void playShengjiAnimation(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object);
    /// OK.
    void onClose(engine::Object* sender, engine::ControlEvents event);

    /// The unlock rows of the levels in (oldLevel, newLevel], lowest first (new, autoreleased).
    [[nodiscard]] static engine::Array* unlockRowsBetween(int oldLevel, int newLevel);

    [[nodiscard]] int getOldLevel() const { return m_oldLevel; }
    [[nodiscard]] int getNewLevel() const { return m_newLevel; }
    [[nodiscard]] WQButton* getOkButton() const { return m_okButton; }
    [[nodiscard]] const std::vector<ZhujiaoShengjiItem*>& getItems() const { return m_items; }
    [[nodiscard]] engine::Armature* getStars() const { return m_stars; }

private:
    ZhujiaoShengjiUI() = default;
    int m_oldLevel = 0;
    int m_newLevel = 0;
    WQCallbackContainer* m_callback = nullptr;
    WQButton* m_okButton = nullptr;
    engine::Armature* m_stars = nullptr;
    const SysZhujiaoUpgradeInfo* m_oldRow = nullptr;
    const SysZhujiaoUpgradeInfo* m_newRow = nullptr;
    std::vector<ZhujiaoShengjiItem*> m_items;
    bool m_closed = false;
};
