/*
 * Declares a page layer that moves between four states, starting at READY, and keeps both the
 * state and the texts it shows so they can be read from outside. The guard record and the reward
 * card are held through retaining pointers, while the widgets are plain pointers that start out
 * null. Requests, server replies, button presses and the timed countdown each have their own entry
 * point. The private helpers build, place and hide widgets.
 */
#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class UserCardInfo;
class UserShouhuInfo;
class WQButton;
class WQImage;
class WQLabel;

/// The guarding page: start a guard, wait it out, collect coins and a card. Its state comes
/// only from the server's status codes ("USHO.GET_USER_SHOUHU_DATA", "USHO.SHOUHU",
/// "USHO.SHOUHU_LINGJIANG").
class ShouHuUI : public WQLayer {
public:
    enum State { READY = 0, COLLECT = 1, GUARDING = 2, DONE = 3 };
    static constexpr int kCollect = 57, kReady = 58, kBusy = 59, kDone = 60, kNotYet = 61, kAgain = 62, kGuarding = 63;

    /// The page's extent (its texts reach the description row).
    static constexpr float kWidth = 640, kHeight = 650;

    static ShouHuUI* create();
    // Defined out of line, so the two RetainPtr members can be destroyed where their
    // forward-declared classes are complete.
    ~ShouHuUI() override;

    void getShouhuDataFromServer();
    void getShouHuDataCallBack(engine::Object* data);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void btnControlClickCallBack(engine::Object* data);
    void getExtrewardsPlayEnd(engine::Object* unused);
    void shouhuCoolDown(float dt);

    [[nodiscard]] int getState() const { return m_state; }
    [[nodiscard]] UserShouhuInfo* getInfo() const { return m_info.get(); }
    [[nodiscard]] UserCardInfo* getRewardCard() const { return m_card.get(); }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQImage* getDialogue() const { return m_dialogue; }
    // The three text getters return references to members, so copy the string if it must outlive
    // the page.
    [[nodiscard]] const std::string& getDescription() const { return m_descStr; }
    [[nodiscard]] const std::string& getCoinText() const { return m_coinStr; }
    [[nodiscard]] const std::string& getSecondText() const { return m_secondStr; }
    [[nodiscard]] WQLabel* getCountdown() const { return m_countdown; }
    /// How many card-detail panels the rewards opened (tests).
    [[nodiscard]] int getCardPanels() const { return m_cardPanels; }

private:
    ShouHuUI() = default;
    void initData();
    void getBottomDescStr();
    void getRewords();
    void hideAll();
    WQImage* makeOnce(const char* frame, bool sized);
    static void place(engine::Node* node, float x, float y);

    // Kept as an int, not as State, so getState() hands out a plain number to compare with the
    // enum's values.
    int m_state = READY;
    RetainPtr<UserShouhuInfo> m_info;
    // The widget pointers hold no reference of their own and are null until built, so getButton(),
    // getDialogue() and getCountdown() can return null.
    WQImage* m_background = nullptr;
    WQImage* m_dialogue = nullptr;
    WQImage* m_coinIcon = nullptr;
    WQLabel* m_coinText = nullptr;
    std::string m_coinStr;
    WQImage* m_barrelIcon = nullptr;
    WQLabel* m_secondText = nullptr;
    std::string m_secondStr;
    WQImage* m_plus = nullptr;
    WQImage* m_coinFrame = nullptr;
    WQImage* m_barrelFrame = nullptr;
    WQButton* m_button = nullptr;
    WQLabel* m_desc = nullptr;
    std::string m_descStr;
    WQLabel* m_countdown = nullptr;
    std::string m_countdownPrefix;
    WQImage* m_safe = nullptr;
    RetainPtr<UserCardInfo> m_card;
    int m_cardPanels = 0;
};
