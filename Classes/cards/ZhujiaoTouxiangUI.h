#pragma once

#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}

class BaseCardSlotList;
class ImageSlot;
class List;
class TabButton;
class UserBaseData;
class WQButton;
class WQCallbackContainer;

/// How a profile's portrait is chosen and shown.
namespace zhujiao_portrait {

/// The portrait id of a hero row's "iconid" ("hero_h_" and a number): the number read from its
/// eighth character (at most 11 characters); -1 for a shorter text or one without a number there.
int portraitIdOf(const std::string& iconid);
/// The custom portrait link of a profile when it may be shown: an http or https address only
/// (anything else would be read as a file or a frame); "" otherwise.
std::string shownCustomPortrait(const std::string& link);
/// The portrait slot of a profile: its hero picture, or its custom picture when it may be shown.
ImageSlot* slotFor(int portraitId, const std::string& customLink);

}  // namespace zhujiao_portrait

/// The portrait of the hero panel: the player's hero picture or uploaded picture, 1.3 times
/// the slot's size.
class ZhujiaoTouxiangUI : public WQLayer {
public:
    static ZhujiaoTouxiangUI* create();
    void wqviewinit() override;
    /// Shows the player's profile portrait anew.
    void initshow();
    [[nodiscard]] ImageSlot* getSlot() const { return m_slot; }

private:
    ZhujiaoTouxiangUI() = default;
    void sheetLoaded(engine::Object* object);
    ImageSlot* m_slot = nullptr;
};

/// The choice between a hero picture and an uploaded one. Its callback receives a boxed int:
/// 1 system, 2 custom, 0 closed; then it posts CLOSE.
class ZhujiaoTouxiangMenuUI : public PopUI {
public:
    static inline const std::string CLOSE = "ZhujiaoTouxiangMenuUI.close";
    static ZhujiaoTouxiangMenuUI* create();
    ~ZhujiaoTouxiangMenuUI() override;
    void wqviewinit() override;
    void returnHandler() override;
    void setcallback(engine::Object* target, engine::SelCallFuncO selector);
    [[nodiscard]] WQButton* getSystemButton() const { return m_systemButton; }
    [[nodiscard]] WQButton* getCustomButton() const { return m_customButton; }

private:
    ZhujiaoTouxiangMenuUI() = default;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void finish(int choice);
    WQCallbackContainer* m_callback = nullptr;
    WQButton* m_systemButton = nullptr;
    WQButton* m_customButton = nullptr;
    bool m_done = false;
};

/// The hero pictures to choose a portrait from, by the collection book's eleven tabs, one
/// selectable at a time. OK posts CLOSE with [portrait id] (-1 without a selection); the close
/// button and the back key post [-1].
class ZhujiaoTouxiangSelector : public PopUI {
public:
    static inline const std::string CLOSE = "ZhujiaoTouxiangSelector.close";
    static constexpr int kOkPriority = -65;
    static ZhujiaoTouxiangSelector* create();
    ~ZhujiaoTouxiangSelector() override;
    void wqviewinit() override;
    void returnHandler() override;
    [[nodiscard]] WQButton* getOkButton() const { return m_okButton; }
    [[nodiscard]] const std::vector<TabButton*>& getTabs() const { return m_tabs; }
    [[nodiscard]] BaseCardSlotList* getGrid() const { return m_grid; }
    /// The portrait id of the selected cell; -1 without one.
    [[nodiscard]] int selectedPortraitId() const;
    void onTab(engine::Object* sender, engine::ControlEvents event);

private:
    ZhujiaoTouxiangSelector() = default;
    void onOk(engine::Object* sender, engine::ControlEvents event);
    void finish(int portraitId);
    WQButton* m_okButton = nullptr;
    std::vector<TabButton*> m_tabs;
    engine::Array* m_tabRow = nullptr;
    List* m_tabList = nullptr;
    BaseCardSlotList* m_grid = nullptr;
    bool m_done = false;
};
