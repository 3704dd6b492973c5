#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/RetainPtr.h"
#include "data/UserGiftInfo.h"
#include "data/UserMsgInfo.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class List;
class NotifyTabButton;
class WQButton;
class WQLabel;

/// The rules of the mailbox that need no screen.
namespace mail_rules {
inline constexpr int kAll = 999;
inline constexpr int kFight = 0;
inline constexpr int kSystem = 1;
inline constexpr int kGift = 2;
inline constexpr int kTimeout = 20;
inline constexpr int kRowStep = 185;

/// The age of a message sent `seconds` ago: the number and the text id of its unit.
struct Age {
    int number;
    const char* unit;
};
[[nodiscard]] Age ageOf(int seconds);
[[nodiscard]] std::string ageText(int seconds);

/// One button of the reader: its frame and the name it hands back.
struct ReaderButton {
    std::string frame;
    std::string name;
};
/// The reader's buttons for a category and subtype; an empty name leaves that place empty.
struct ReaderButtons {
    bool keepDescription = true;
    ReaderButton left, right, centre;
};
[[nodiscard]] ReaderButtons readerButtons(int category, int subtype);

/// What a row does for a button name of the reader.
enum class Action {
    Close,
    AgreeFriend,
    RefuseFriend,
    DuelRevenge,
    ArenaRevenge,
    PrivateChat,
    SendAgain,
    AgreeApprentice,
    RefuseApprentice,
    Nothing
};
[[nodiscard]] Action actionOf(const std::string& buttonName);
/// The "UMSGO.CONTROLMSG" action of a control Action, or -1.
[[nodiscard]] int controlCode(Action action);
/// The floating text id of a control reply's code.
[[nodiscard]] const char* controlReplyText(int code);
/// The paging row's caption and which buttons work.
struct Pager {
    std::string caption;
    bool previous;
    bool next;
};
[[nodiscard]] Pager pagerOf(int page, int totalPages);
/// Sends on the game-data connection; (target, selector) held weakly.
void send(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector);
}  // namespace mail_rules

/// The four tabs with their badges and the delete button.
class UserMsgTabBtn : public WQLayer {
public:
    static constexpr const char* ALL = "userMsg_btn_all";
    static constexpr const char* Fight = "userMsg_btn_fight";
    static constexpr const char* SYS = "userMsg_btn_sys";
    static constexpr const char* GIFT = "userMsg_btn_gift";
    enum Tab { kTabAll, kTabFight, kTabSys, kTabGift, kTabCount };

    static UserMsgTabBtn* create();
    void initShow(int kind);
    /// Selects the tab of a kind (other kinds leave the all tab).
    void selTabState(int kind);
    /// A count below 1 hides the badge.
    void setCount(Tab tab, int count);
    [[nodiscard]] NotifyTabButton* getTab(Tab tab) const { return m_tabs[tab]; }
    [[nodiscard]] WQButton* getDeleteButton() const { return m_delete; }
    [[nodiscard]] int getKind() const { return m_kind; }
    /// A tab's tap: nothing on the selected one, else it alone is selected and posts its event.
    void tabClicked(Tab tab);
    void onTab(engine::Object* sender, engine::ControlEvents event);
    void delBtnClickHandler(engine::Object* sender, engine::ControlEvents event);

private:
    UserMsgTabBtn() = default;
    std::array<NotifyTabButton*, kTabCount> m_tabs{};
    WQButton* m_delete = nullptr;
    int m_kind = mail_rules::kAll;
};

/// One message row, the paging row or the empty-page row.
class UserMsgListGridUI : public WQLayer {
public:
    static constexpr const char* PRE_CLICK = "msg_pre_Click";
    static constexpr const char* NEXT_CLICK = "msg_next_Click";

    static UserMsgListGridUI* create(int page);
    void initShow(int kind, UserMsgInfo* message, const std::string& tag, int totalPages);
    void btnClickHandler(engine::Object* sender, engine::ControlEvents event);
    void btnClickFunc(engine::Object* sender, engine::ControlEvents event);
    /// The reader's callback: [button name].
    void btnClickCallBack(engine::Object* data);
    /// The reader read the message on the server: marked read once.
    void markRead();
    void msgCallBack(engine::Object* reply);
    void sendMsgCallBack(engine::Object* object);
    void updataMsgNotReadCount();

    [[nodiscard]] UserMsgInfo* getMessage() const { return m_message.get(); }
    [[nodiscard]] WQLabel* getTextLabel() const { return m_text; }
    [[nodiscard]] WQLabel* getAgeLabel() const { return m_age; }
    [[nodiscard]] WQLabel* getReadMark() const { return m_readMark; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQButton* getViewButton() const { return m_view; }
    [[nodiscard]] WQButton* getPrevButton() const { return m_prev; }
    [[nodiscard]] WQButton* getNextButton() const { return m_next; }
    [[nodiscard]] WQLabel* getPagerLabel() const { return m_pager; }

private:
    explicit UserMsgListGridUI(int page) : m_page(page) {}
    void control(int action, const char* command);
    int m_page;
    int m_kind = 0;
    int m_msgId = 0;
    RetainPtr<UserMsgInfo> m_message;
    WQLabel* m_name = nullptr;
    WQLabel* m_text = nullptr;
    WQLabel* m_age = nullptr;
    WQLabel* m_readMark = nullptr;
    WQLabel* m_pager = nullptr;
    WQButton* m_view = nullptr;
    WQButton* m_prev = nullptr;
    WQButton* m_next = nullptr;
};

/// The rows of one page.
class UserMsgListUI : public WQLayer {
public:
    static UserMsgListUI* create(int page);
    void initShow(int kind, engine::Array* items, int totalPages);
    [[nodiscard]] int getKind() const { return m_kind; }
    /// The rows in order (message or gift rows, then the paging row; or the empty row).
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }

private:
    explicit UserMsgListUI(int page) : m_page(page) {}
    int m_page;
    int m_kind = 0;
    RetainPtr<engine::Array> m_items;
    RetainPtr<engine::Array> m_rows;
    RetainPtr<WQLayer> m_content;
    List* m_list = nullptr;
};

/// The mailbox: tabs with unread badges, a server-paged list and delete-all.
class UserMsgUI : public FullScreenUI {
public:
    static UserMsgUI* create();
    ~UserMsgUI() override;
    void wqviewinit() override;
    void initShow(int kind, int page);
    void onGetDataCallBackFunc(engine::Object* reply);
    void onGetGiftInfos(engine::Object* reply);
    void initUi(engine::Array* items);
    void setMsgNotReadCount();
    void onGetNewMsg(engine::Object* event);
    void tabBtnClickHandler(engine::Object* event);
    void prePageFunc(engine::Object* event);
    void nextPageFunc(engine::Object* event);
    void giftLingquHandler(engine::Object* event);
    void onGiftLingqu(engine::Object* reply);
    void onRewardUIClose(engine::Object* event);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] int getTotalPages() const { return m_totalPages; }
    [[nodiscard]] UserMsgTabBtn* getTabBar() const { return m_tabBar; }
    [[nodiscard]] UserMsgListUI* getList() const { return m_list; }

private:
    UserMsgUI() = default;
    int m_kind = mail_rules::kAll;
    int m_page = 0;
    int m_totalPages = 0;
    RetainPtr<engine::Array> m_messages;
    UserMsgTabBtn* m_tabBar = nullptr;
    UserMsgListUI* m_list = nullptr;
};
