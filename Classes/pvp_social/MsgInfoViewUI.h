/*
 * Declares three mail pop-ups and the gift row of the mail list. A pop-up is made by create(),
 * which sets its size, and then needs a second call, initShow or SendMsgUI's initData, to get its
 * content; the gift row takes its gift in create() instead. Data kept for later is retained, while
 * callback targets are weak, so an open window does not keep its opener alive. The widget pointers
 * own nothing and are valid only while the widget remains a child.
 */
#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "data/UserGiftInfo.h"
#include "data/UserMsgInfo.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScalePopUI.h"

namespace engine {
class EditBox;
}
class WQButton;
class WQLabel;

/// The reader: marks the message read on the server, shows the sender and the text, and
/// hands the name of a pressed button to its caller, which closes it.
class MsgInfoViewUI : public ScalePopUI {
public:
    static MsgInfoViewUI* create();
    void initShow(int msgId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                  engine::Object* extra);
    // Handler of the reply to the read request, not a setup call: the message, text and buttons
    // exist only after it has run on a good reply.
    void initData(engine::Object* reply);
    void btnClickHandler(engine::Object* sender, engine::ControlEvents event);
    void returnHandler() override;
    void clearDesc();

    [[nodiscard]] int getMsgId() const { return m_msgId; }
    // Null until a good read reply has arrived.
    [[nodiscard]] UserMsgInfo* getMessage() const { return m_message.get(); }
    // Null before the reply, and again once clearDesc() has run.
    [[nodiscard]] WQLabel* getDescription() const { return m_desc; }
    /// The buttons shown (left, right, centre; null where none).
    [[nodiscard]] WQButton* getLeft() const { return m_left; }
    [[nodiscard]] WQButton* getRight() const { return m_right; }
    [[nodiscard]] WQButton* getCentre() const { return m_centre; }

private:
    MsgInfoViewUI() = default;
    WQButton* addButton(const std::string& frame, const std::string& name, float x);
    int m_msgId = 0;
    RetainPtr<engine::Array> m_data;
    RetainPtr<engine::Object> m_extra;
    // Can turn null while the window is open. It receives the pressed button's name and, if it is
    // a row of the mail list, is marked read when the message arrives.
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_selector = nullptr;
    RetainPtr<UserMsgInfo> m_message;
    WQLabel* m_desc = nullptr;
    WQButton* m_left = nullptr;
    WQButton* m_right = nullptr;
    WQButton* m_centre = nullptr;
};

/// The compose box: sends what was typed to one player.
class SendMsgUI : public ScalePopUI {
public:
    static SendMsgUI* create();
    ~SendMsgUI() override;
    void initData(int userId, engine::Array* extra, engine::Object* target, engine::SelCallFuncO selector,
                  engine::Object* callbackObject);
    void btnSendClickHandler(engine::Object* sender, engine::ControlEvents event);
    void msgSendCallBack(engine::Object* reply);
    void btnCloseFunc(engine::Object* sender, engine::ControlEvents event);
    void returnHandler() override;

    [[nodiscard]] engine::EditBox* getInput() const { return m_input; }
    [[nodiscard]] WQButton* getSendButton() const { return m_send; }
    [[nodiscard]] int getUserId() const { return m_userId; }

private:
    SendMsgUI() = default;
    int m_userId = 0;
    // Two integers, sent between the player id and the text.
    RetainPtr<engine::Array> m_extra;
    // Passed to the callback as its argument when the send succeeds.
    RetainPtr<engine::Object> m_callbackObject;
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_selector = nullptr;
    engine::EditBox* m_input = nullptr;
    WQButton* m_send = nullptr;
    WQButton* m_cancel = nullptr;
};

/// The delete-all confirmation for one kind of message.
class DelMsgDlgUI : public ScalePopUI {
public:
    static DelMsgDlgUI* create();
    void initShow(int kind);
    void btnOkClickHandler(engine::Object* sender, engine::ControlEvents event);
    void delMsgCallBack(engine::Object* reply);
    void btnCloseFunc(engine::Object* sender, engine::ControlEvents event);
    void returnHandler() override;
    [[nodiscard]] int getKind() const { return m_kind; }

private:
    DelMsgDlgUI() = default;
    // The only parameter of the delete request.
    int m_kind = 0;
};

/// One unclaimed gift in the mail list: its text, rewards and claim button.
class GiftInfoViewUI : public WQLayer {
public:
    static GiftInfoViewUI* create(UserGiftInfo* gift);
    void wqviewinit() override;
    void btnLingquTouchHandler(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] UserGiftInfo* getGift() const { return m_gift.get(); }
    [[nodiscard]] WQButton* getClaimButton() const { return m_claim; }

private:
    GiftInfoViewUI() = default;
    RetainPtr<UserGiftInfo> m_gift;
    // Stays null for a row made without a gift.
    WQButton* m_claim = nullptr;
};
