#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class ResLoader;
class WQButton;
class WQLabel;
class WQScale9Image;

/// The chapter map's top bar: the chapter's caption between the previous and next buttons,
/// which post "ChapterSwitchUI.PREV" and "ChapterSwitchUI.NEXT" with an empty array.
class ChapterSwitchUI : public WQLayer {
public:
    static constexpr const char* PREV = "ChapterSwitchUI.PREV";
    static constexpr const char* NEXT = "ChapterSwitchUI.NEXT";
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 60;

    /// Loads the sheet group "main" and builds the bar at once.
    static ChapterSwitchUI* create();
    void wqviewinit() override;
    void setText(const std::string& text);

    [[nodiscard]] WQLabel* getCaption() const { return m_caption; }
    [[nodiscard]] WQButton* getPrevButton() const { return m_prev; }
    [[nodiscard]] WQButton* getNextButton() const { return m_next; }

private:
    ChapterSwitchUI() = default;
    void onSheetLoaded(engine::Object* path);
    void onButton(engine::Object* sender, engine::ControlEvents event);

    RetainPtr<ResLoader> m_loader;
    WQScale9Image* m_background = nullptr;
    WQLabel* m_caption = nullptr;
    WQButton* m_prev = nullptr;
    WQButton* m_next = nullptr;
    std::string m_text;
};
