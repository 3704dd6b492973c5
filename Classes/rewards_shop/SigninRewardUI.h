#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class SysSigninRewardInfo;
class WQButton;
class WQImage;
class WQLabel;

/// One sign-in day: its reward, and either the claim button (enabled once the day is reached)
/// or the claimed stamp ("GAH.GET_SIGNIN_REWARD" [day]).
class SigninRewardItem : public ScrollItemLarge {
public:
    static constexpr float kWidth = 630;
    static constexpr float kHeight = 149;
    static constexpr int kTooEarlyCode = 37;

    /// Autoreleased; the row is retained.
    static SigninRewardItem* create(SysSigninRewardInfo* row);
    ~SigninRewardItem() override;
    void wqviewinit() override;

    void onClaim(engine::Object* sender, engine::ControlEvents event);
    void onGetSignReward(engine::Object* data);

    [[nodiscard]] SysSigninRewardInfo* getRow() const { return m_row.get(); }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQImage* getStamp() const { return m_stamp; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }

    /// The claim flag of `day` (1-based) in the player's record; 0 past the list's end.
    [[nodiscard]] static int claimFlag(int day);
    /// Days signed in.
    [[nodiscard]] static int daysSignedIn();

private:
    SigninRewardItem() = default;
    void initListeners();
    void removeListeners();
    void addStamp(float x, float y);

    RetainPtr<SysSigninRewardInfo> m_row;
    WQImage* m_icon = nullptr;
    WQLabel* m_title = nullptr;
    WQLabel* m_description = nullptr;
    WQImage* m_stamp = nullptr;
    WQButton* m_button = nullptr;
};

/// The sign-in page of the event hub (type 4): one row per day of the "signinreward" table.
class SigninRewardUI : public WQLayer {
public:
    static constexpr float kRowStep = 152;
    static constexpr float kRowX = 5;

    static SigninRewardUI* create();
    void wqviewinit() override;

private:
    SigninRewardUI() = default;
};
