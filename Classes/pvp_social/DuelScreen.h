#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "data/SysBiWuJieGuo.h"
#include "data/UserRankInfo.h"
#include "pvp_social/BiWuJieGuoYuLanUI.h"
#include "pvp_social/DuelResultPopup.h"
#include "ui/FullScreenUI.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine
class BiWuTopBar;

/// What the duel and snatching screens share: the current opponent and estimate, the preview
/// and result popups (each screen listens only to the popups it opened, so one attack starts
/// one fight), the server's permission check, the fight through the fight host and the common
/// part of the settle reply.
class DuelScreen : public FullScreenUI {
public:
    ~DuelScreen() override;
    void onExit() override;

    /// The fight host's callback: [result (1 won, 0 lost), extra].
    void callBackFunc(engine::Object* data);
    void onCheckReply(engine::Object* data);
    void onSettleReply(engine::Object* data);

    // The popups' events (each observed only from the popup this screen opened).
    void onAttackEvent(engine::Object* event);
    void onPreviewClose(engine::Object* event);

    [[nodiscard]] UserRankInfo* getOpponent() const { return m_opponent.get(); }
    [[nodiscard]] SysBiWuJieGuo* getEstimate() const { return m_estimate.get(); }
    [[nodiscard]] BiWuJieGuoYuLanUI* getPreview() const { return m_preview.get(); }
    [[nodiscard]] DuelResultPopup* getResultPopup() const { return m_result.get(); }
    [[nodiscard]] BiWuTopBar* getTopBar() const { return m_topBar; }

    /// Removes the preview, the result popup, or both, and stops listening to them.
    void closePreview();
    void closeResult();

protected:
    /// What the settle reply holds once it has everything the success path reads.
    struct Settled {
        int outcome = 0;
        engine::Object* prize = nullptr;  // element 4: a card or fragment packet, or null
        int levelBefore = 0;
        int levelAfter = 0;
    };

    DuelScreen() = default;
    [[nodiscard]] virtual const char* mode() const = 0;
    /// The settle command and its parameters for a fight result of 0 or 1.
    [[nodiscard]] virtual const char* settleCommand() const = 0;
    [[nodiscard]] virtual engine::Array* settleParams(int result) const = 0;
    /// The screen's own part of a settle reply that has been applied.
    virtual void onSettled(const Settled& settled) = 0;
    /// Before the permission check of an attack; false stops it (the preview stays).
    [[nodiscard]] virtual bool beforeAttack() { return true; }
    /// A result popup's second action (the event's name tells which).
    virtual void onResultAction(const std::string& name) = 0;

    void setOpponent(UserRankInfo* opponent);
    void openPreview(engine::Dictionary* extra);
    /// Shows `popup` (victory or defeat) over the screen, replacing an open one.
    void showResult(DuelResultPopup* popup);
    /// The estimate's four parameters for the settle request of `result`, then the opponent id.
    [[nodiscard]] engine::Array* estimateParams(int result) const;
    void addTopBar();
    void refreshTopBar();
    /// The inner-energy popup, refreshing the top bar when it ends.
    void showEnergyPopup();
    void onEnergyPopupClosed(engine::Object* object);

    BiWuTopBar* m_topBar = nullptr;

private:
    void onResultEvent(engine::Object* event);
    void startFight(int playerId);

    RetainPtr<UserRankInfo> m_opponent;
    RetainPtr<SysBiWuJieGuo> m_estimate;
    RetainPtr<BiWuJieGuoYuLanUI> m_preview;
    RetainPtr<DuelResultPopup> m_result;
};
