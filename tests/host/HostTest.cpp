/*
 * Starts the built host as a separate headless process for each scenario and judges it by its exit
 * status, its log and, for the boot, a screenshot. runHost returns after the process has ended, so
 * the log is complete when it is searched. The run name picks a folder that is emptied first, so
 * two runs of one name would wipe each other's files.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "HostProcess.h"

namespace {

using host_testing::runHost;

TEST(HostTest, HeadlessBootShowsTheLoginScreenOnceEveryTableIsIn) {
    const std::string shot = host_testing::scratch("boot-shot") + "boot.png";
    const auto run = runHost("boot", {"--frames", "120", "--screenshot", shot, "--channel-user", "s3cr3t-user-id"});
    // A status of -1 also stands for a host that could not be started or that died from a signal,
    // so the log is printed with it.
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.frames(), 120);
    EXPECT_TRUE(run.logs("ExitLayer::init")) << "the root scene was built";
    EXPECT_FALSE(run.logs("cannot")) << "every picture and sheet the boot shows is shipped:\n" << run.log;
    EXPECT_FALSE(run.logs("not found")) << run.log;
    EXPECT_FALSE(run.logs("s3cr3t-user-id")) << "the channel user is never logged";

    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 960);
    // RGBA32 puts the bytes in R, G, B, A order on either byte order, which the four-byte step and
    // px[0] to px[2] below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgba, nullptr);
    // The start layers are up: the account login form's panel stands over the background.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 600 * rgba->pitch + 60 * 4;
    EXPECT_NEAR(px[0], 233, 6) << "the login form is shown";
    EXPECT_NEAR(px[1], 220, 6);
    EXPECT_NEAR(px[2], 192, 6);
    SDL_FreeSurface(rgba);
}

TEST(HostTest, TheScriptAnswersTheExitConfirmationThatTheBackKeyRaises) {
    struct Case {
        const char* answer;
        bool quits;
    };
    for (const Case c : {Case{"yes", true}, Case{"no", false}}) {
        SCOPED_TRACE(c.answer);
        // The frame bounds fit about 30 frames a second: some 30 pass before the back key, and
        // both waits together make about 90.
        const auto run = runHost(std::string("exit-") + c.answer, {},
                                 std::string("wait 1\nkey back\nanswer exit ") + c.answer + "\nwait 2\n");
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_TRUE(run.logs("Android- KeyBackClicked!"));
        EXPECT_TRUE(run.logs("host: exit confirmation \"Leave the game\""));
        EXPECT_TRUE(run.logs(std::string("exit confirmation answered ") + c.answer));
        if (c.quits)
            EXPECT_LT(run.frames(), 60) << "the game ends at the answer, before the script's last wait";
        else
            EXPECT_GE(run.frames(), 89) << "a cancelled exit lets the game run on";
    }
}

TEST(HostTest, AnAnswerGivenBeforeTheConfirmationWaitsForIt) {
    // The whole script would wait four seconds, so fewer than 60 frames means the early answer was
    // kept and used once the dialog came up.
    const auto run = runHost("exit-early", {}, "answer exit yes\nwait 1\nkey back\nwait 3\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_LT(run.frames(), 60);
}

TEST(HostTest, TheExitConfirmationIsDrawnByTheHostAndHoldsBackTouchesBehindIt) {
    // A second back key keeps the one dialog; a tap on the register button behind it does
    // nothing; after Stay the same button works again.
    const auto run = runHost("exit-dialog", {},
                             "waittext \"Account name\" 30\nkey back\nwaitnode exit_stay 5\nkey back\n"
                             "tapnode register\nwait 0.5\ntaptext \"Stay\"\nwait 0.5\ntapnode register 2\n"
                             "waitnode ok 5\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.logs("host: the exit confirmation is already shown"));
    EXPECT_TRUE(run.logs("exit confirmation answered no"));
    EXPECT_FALSE(run.logs("cannot show the exit confirmation")) << "no desktop message box is needed";
}

TEST(HostTest, AMistakenScriptLineIsRefusedWithItsLine) {
    const char* cases[] = {"wait 1\nanswer exit maybe\n", "wait 1\nanswer quit yes\n", "wait 1\nanswer exit yes now\n",
                           "# host command after a driver mistake\nwiat 1\nanswer exit yes\n",
                           "wait 1\nanswer upload http://h/a.png b.png\n"};
    int i = 0;
    for (const char* script : cases) {
        SCOPED_TRACE(script);
        // The counter gives each script its own folder, from bad-script-0 to bad-script-4.
        const auto run = runHost("bad-script-" + std::to_string(i++), {}, script);
        EXPECT_EQ(run.status, 2) << run.log;
        EXPECT_TRUE(run.logs("line 2: ")) << run.log;
    }
}

TEST(HostTest, TheTestPanelStaysReachableForTooling) {
    const auto run = runHost("panel", {"--test-panel"}, "waittext \"Tap the button\" 5\n");
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_FALSE(run.logs("ExitLayer::init")) << "the game's boot does not run";
}

}  // namespace
