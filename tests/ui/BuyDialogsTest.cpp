// The purchase, exchange and ingot-return boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserYuanbaoReturn.h"
#include "support/TestData.h"
#include "ui/DialogTestSupport.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/YuanBaoFanhuanDialog.h"

using engine::SceneDriver;

namespace {

using BuyDialogsTest = dialog_testing::HubTest;

TEST_F(BuyDialogsTest, IngotReturnBoxTellsWhatTheEventHolds) {
    struct Case {
        int ingots;
        std::string text;
        std::string button;
    };
    const Case cases[] = {
        {0, "[tqd_266]", "btn_chakan_0.png"},
        {-3, "[tqd_266]", "btn_chakan_0.png"},
        {1, "[tqd_264]1[tqd_265]", "btn_getreward_0.png"},
        {250, "[tqd_264]250[tqd_265]", "btn_getreward_0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ingots);
        user->getUserYuanbaoReturn()->setInt(0, c.ingots);
        hub->showYuanbaoFanhuanDialog();
        YuanBaoFanhuanDialog* box = hub->getYuanbaoFanhuanDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTextLabel()->getString(), c.text);
        EXPECT_EQ(box->getTextLabel()->getxas3(), 90);
        EXPECT_EQ(box->getTextLabel()->getyas3(), 392);
        EXPECT_EQ(box->getActionButton()->getImageNames().front(), c.button);
        EXPECT_EQ(box->getActionButton()->getxas3(), 241);
        EXPECT_EQ(box->getActionButton()->getyas3(), 550);
        EXPECT_EQ(box->getPanelWidth(), 500);
        EXPECT_EQ(box->getPanelHeight(), 310);
        EXPECT_NE(box->getCloseButton(), nullptr);
        EXPECT_EQ(box->getTitleLabel()->getString(), "[tqd_263]");
    }
    EXPECT_EQ(hub->getChildrenCount(), 1u);  // each opening replaced the box before
}

}  // namespace
