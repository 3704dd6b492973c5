#pragma once

#include <string>

#include "ui/WQLayer.h"

class GuideMask;
class GuideTalkUI;
class SysGuideInfo;

/// The tutorial layer: shows the steps of the guide table and keeps the player's progress
/// (current step and pending ids of the player state), saving it with "GUIDE.BAO_CUN_JIN_DU"
/// each time a step is shown and when a chain ends. A talk step goes on at any tap; a tip step
/// at a tap in its hole (trigger "false") or when the feature code calls `todoTrigger`.
class MainGuide : public WQLayer {
public:
    /// The root scene's tutorial layer, or null while there is none.
    [[nodiscard]] static MainGuide* current();
    static MainGuide* create();
    ~MainGuide() override;

    /// Whether a tutorial must run now (read when the main UI is built).
    [[nodiscard]] bool needGuide() const;
    /// Starts, resumes or leaves pending the tutorial once the home town is built.
    void initGuide();
    /// Shows step `id` by its type, when it is pending or current.
    void addGuide(int id);
    /// Shows step `id` as a talk step whatever its type.
    void addTalkGuide(int id);
    /// Shows step `id` as a tip step whatever its type.
    void addArrowGuide(int id);
    /// Swaps an alternative step in for a pending one (1305, 1508, 1509, 1511).
    void SpecialDo(int id);
    /// Completes the tip on screen as if its hole had been tapped; nothing otherwise.
    void todoTrigger();
    /// Makes `id` the current step, then `todoTrigger`.
    void JumpTo(int id);
    void hideMask();
    void removeTalkUI();

    void clickTalkUI(engine::Object* event);
    void clickMaskUI(engine::Object* event);
    /// Goes on from the current step: the next of its chain, or the chain's end.
    void checkNext();

    [[nodiscard]] GuideTalkUI* getTalkUI() const { return m_talkUI; }
    [[nodiscard]] GuideMask* getMaskUI() const { return m_maskUI; }

    /// `text` with every "{0}" replaced by `name`.
    [[nodiscard]] static std::string fillName(const std::string& text, const std::string& name);
    /// The row of step `id`, or null.
    [[nodiscard]] static SysGuideInfo* rowOf(int id);

private:
    MainGuide() = default;
    enum class Shape { ByType, Talk, Tip };
    void show(int id, Shape shape);
    void showTalk(const std::string& talker, const std::string& text, const std::string& portraitId,
                  const std::string& pictureId);
    void showMask(int rw, int rh, int rx, int ry, const std::string& resid, const std::string& text, int x, int y,
                  const std::string& trigger);
    void endChain(const SysGuideInfo* row);
    void save() const;

    GuideTalkUI* m_talkUI = nullptr;  // children of this layer, or null
    GuideMask* m_maskUI = nullptr;
    const SysGuideInfo* m_nextRow = nullptr;
};
