#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "ui/FullScreenUI.h"

class RankListPanel;
class RankTopBar;
class ResLoader;

namespace engine {
class Array;
}

/// The ranking screen: six server-kept boards, ten rows a page, with a tab bar and the
/// player's own value and rank. Every "RO.GETRANK" reply rebuilds the list; the page and the
/// board change only with a reply that reads well.
class RankUI : public FullScreenUI {
public:
    static constexpr int kTimeout = 20;
    static constexpr int kBoardCount = 6;
    static constexpr int kCouples = 3;
    static inline const std::string PRE_CLICK = "pre_Click";
    static inline const std::string NEXT_CLICK = "next_Click";

    static RankUI* create();
    ~RankUI() override;
    /// The back bar "paihang"; observes the tab events.
    void wqviewinit() override;

    /// Asks for the board at the current page.
    void getDataFromServer(int board);
    // Observers (each releases the event it is handed).
    void nextPageFunc(engine::Object* event);
    void prePageFunc(engine::Object* event);
    void btnClickHandler(engine::Object* event);
    /// The "RO.GETRANK" reply.
    void onGetRank(engine::Object* data);
    /// The flower panel's completion: the board again from its first page.
    void onFlowerDone(engine::Object* object);

    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] int getTotalPages() const { return m_totalPages; }
    [[nodiscard]] int getBoard() const { return m_board; }
    [[nodiscard]] RankTopBar* getTopBar() const { return m_topBar; }
    [[nodiscard]] RankListPanel* getListPanel() const { return m_listPanel; }
    /// The event name of a board's tab; "" for another type.
    [[nodiscard]] static const char* tabEvent(int board);

private:
    RankUI() = default;
    void send(int board, int page);
    void onCardLoaded(engine::Object* path);
    /// Builds the screen from the retained reply; false (nothing changed) when it reads badly.
    bool apply(engine::Array* reply);
    /// Listens to the pager of the panel shown, and to no other.
    void followPager();

    int m_page = 0;
    int m_totalPages = 0;
    int m_board = 0;
    int m_pendingBoard = 0;
    int m_pendingPage = 0;
    RetainPtr<engine::Array> m_reply;  // kept across the sheet load
    RetainPtr<ResLoader> m_loader;
    RankTopBar* m_topBar = nullptr;
    RankListPanel* m_listPanel = nullptr;
};
