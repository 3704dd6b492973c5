#pragma once

#include <string>
#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}

class UserBaseData;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// Another player's page: portrait, name, feeling sign, twelve facts and the social actions
/// that fit the relation (private chat, flowers, formation, friend, master, block). Opened by
/// the dialog hub; asks the server for the player at once and again each time it is shown.
class ZhujiaoInfoDlgUI : public FullScreenUI {
public:
    /// Codes of "SJO.BAISHI".
    static constexpr int kAskedBefore = 32;

    static ZhujiaoInfoDlgUI* create();
    ~ZhujiaoInfoDlgUI() override;

    /// Keeps the opener's callback and asks for player `playerId` (0 builds the empty page).
    void initData(int playerId, engine::Object* target, engine::SelCallFuncO selector, engine::Object* object);
    /// Shown: the flower and formation dialogs over it close. Hidden: the opener's callback
    /// gets the boxed caller value.
    void setVisible(bool visible) override;
    /// Asks for the player again (the charm may have changed).
    void refresh() override;
    /// Back: hidden, the page it came from shown, then removed by the hub.
    void onBackBarClicked(engine::Object* object) override;

    /// "FO.GETPVPUSERINFO" replies.
    void initUI(engine::Object* reply);
    void refreshUi(engine::Object* reply);
    /// The buttons, by their names.
    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The replies of "SJO.BAISHI", "SJO.SET_BLACKLIST" and "SJO.DEL_BLACKLIST".
    void onBaishi(engine::Object* reply);
    void onBlacklist(engine::Object* reply);
    /// The flower dialog's callback: nothing to do.
    void onFlowerSent(engine::Object* /*result*/) {}

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] int getFormationFlag() const { return m_formationFlag; }
    [[nodiscard]] UserBaseData* getProfile() const { return m_profile.get(); }
    [[nodiscard]] bool isFriend() const { return m_friend; }
    [[nodiscard]] bool isBlocked() const { return m_blocked; }
    [[nodiscard]] bool isApprenticeAllowed() const { return m_apprenticeAllowed; }
    [[nodiscard]] int getCharm() const { return m_charm; }
    [[nodiscard]] int getCallerValue() const { return m_callerValue; }
    [[nodiscard]] WQLabel* getCharmLabel() const { return m_charmLabel; }
    [[nodiscard]] WQLabel* getSignLabel() const { return m_signLabel; }
    /// The visible buttons' names, in the order they were made.
    [[nodiscard]] std::vector<std::string> buttonNames() const;
    [[nodiscard]] WQButton* getButton(const std::string& name) const;

private:
    ZhujiaoInfoDlgUI() = default;
    /// Reads the record into the fields; false (nothing changed) when it lacks a part the page
    /// reads. `withPartner` also takes the partner array.
    bool readRecord(engine::Object* reply, bool withPartner);
    void build();
    void addFact(const char* icon, float iconX, float iconY, const char* caption, float captionX, float captionY,
                 float captionWidth, const std::string& value, float valueX, float valueY, float valueWidth);
    void addButton(const char* picture, const char* name, float x, float y, bool visible = true);
    void sendOn(const char* command, engine::Array* params, engine::SelCallFuncO callback);

    int m_playerId = 0;
    int m_formationFlag = 1;
    RetainPtr<UserBaseData> m_profile;
    bool m_friend = false;
    bool m_apprenticeAllowed = false;
    bool m_blocked = false;
    WQCallbackContainer* m_callback = nullptr;
    int m_power = 0;
    int m_disciples = 0;
    int m_discipleLimit = 0;
    int m_charm = 0;
    std::string m_refusal;
    int m_partnerLevel = 0;
    WQLabel* m_charmLabel = nullptr;
    int m_callerValue = 0;

    // What the page shows besides the fields.
    int m_level = 0;
    std::vector<int> m_rank;
    bool m_online = false;
    std::string m_masterName;
    int m_masterId = 0;
    bool m_hasPartner = false;
    int m_partnerValue = 0;
    WQLabel* m_signLabel = nullptr;
    std::vector<WQButton*> m_buttons;
};
