/*
 * Pins down how RootServices forwards its static calls to the set of functions last passed to
 * install. With an empty set the calls do nothing and the queries give null or an empty text. With
 * functions installed, these write lines into a shared list that is compared as a whole, so the
 * order counts as well as the arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RootServices.h"

namespace {

std::vector<std::string> g_calls;

class RootServicesTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The installed set outlives a test, so it is emptied here to keep one test's lambdas out of
    // the next.
    void TearDown() override { RootServices::install({}); }
};

TEST_F(RootServicesTest, NothingInstalledMeansNothingHappensAndTheDefaultsAnswer) {
    RootServices::install({});
    RootServices::addScreenMask();
    RootServices::removeScreenMask();
    RootServices::floatingMsg("text");
    RootServices::lockJianghuScene(true);
    RootServices::initGameUI();
    RootServices::reLogin();
    EXPECT_EQ(RootServices::dialogHub(), nullptr);
    EXPECT_EQ(RootServices::chatErrorText(5), "");
}

TEST_F(RootServicesTest, CallsReachWhatIsInstalledWithTheirArgumentsAndAnEmptyMessageIsDropped) {
    RootServices::install({
        .addScreenMask =
            [](bool ring, bool call) {
                g_calls.push_back(std::string("add ") + (ring ? "ring " : "") + (call ? "call" : "screen"));
            },
        .removeScreenMask = [](bool onlyCall) { g_calls.push_back(onlyCall ? "remove call" : "remove any"); },
        .floatingMsg = [](const std::string& text) { g_calls.push_back("float " + text); },
        .lockJianghuScene = [](bool lock) { g_calls.push_back(lock ? "lock" : "unlock"); },
        .initGameUI = [] { g_calls.push_back("game ui"); },
        .reLogin = [] { g_calls.push_back("relogin"); },
    });
    // The defaults are ring true and call false, giving "add ring screen"; the next line passes
    // false and true, giving "add call".
    RootServices::addScreenMask();  // a screen's mask with its ring
    RootServices::addScreenMask(false, true);
    RootServices::removeScreenMask();
    RootServices::removeScreenMask(true);
    // The empty text leaves no "float " line, so nine calls produce eight entries.
    RootServices::floatingMsg("");
    RootServices::floatingMsg("hello");
    RootServices::lockJianghuScene(false);
    RootServices::initGameUI();
    RootServices::reLogin();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"add ring screen", "add call", "remove any", "remove call",
                                                 "float hello", "unlock", "game ui", "relogin"}));
}

}  // namespace
