/*
 * Walks a new player through the comic, the creation form and the create request, then takes the
 * form's parts one by one. Taps, swipes and typed text go in through SceneDriver and the keyboard
 * dispatcher, and results are read from the widgets, from the floated texts and from the requests
 * the loopback game-data server recorded. Time moves only when a test advances the director or
 * runs frames, so each timed step is followed by its own check. The full walk uses the real login
 * path; the name cases connect to the server without a game login, and the carousel tests need no
 * server at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/CStringUtil.h"
#include "core/WQEvent.h"
#include "core/events/LoginEvent.h"
#include "data/UserBaseData.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/fx/Armature.h"
#include "engine/scene/Scene.h"
#include "shell/BodySelectUI.h"
#include "shell/LoginDefines.h"
#include "shell/ManHuaUI.h"
#include "shell/PortraitSelUI.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

using engine::SceneDriver;
using shell_testing::ShellTest;

/// Keeps the portrait ids posted with "portraitSelected" and counts comic callbacks.
class Watcher : public engine::Object {
public:
    Watcher() {
        // The observer is registered at construction, so a watcher made before the node it watches
        // also hears what that node posts while it is being built.
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Watcher::onPortrait),
                                                               LoginEvent::PORTRAIT_SELECTED);
    }
    // Unregistering here keeps later posts from reaching a destroyed object.
    ~Watcher() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onPortrait(engine::Object* event) {
        auto* data = engine::as<WQEvent>(event)->getData();
        ids.push_back(engine::as<engine::Integer>(data->objectAt(0))->getValue());
        // The handler gives up one reference per post, so the id has to be read out of the payload
        // before this line.
        event->release();
    }
    void onComicDone(engine::Object*) { ++comicDone; }
    std::vector<int> ids;
    int comicDone = 0;
};

// The folder lies beside the asset root: a root of /x/assets gives /x/screens/name.png. A folder
// that cannot be made raises nothing here, because the error code is dropped; it shows up when
// saving the screenshot fails.
std::string screenshotPath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return (folder / (name + ".png")).string();
}

/// Types `name` into the box as a player does: a tap, Backspace over what is there, the keys
/// (Return would press create already: the tests tap it).
void typeName(engine::EditBox* box, const std::string& name) {
    SceneDriver::tapNode(box);
    auto* keyboard = engine::IMEDispatcher::getInstance();
    // One Backspace may take several bytes when the last character is not ASCII, so the loop goes
    // on until the text is empty rather than counting. It also stops when a Backspace changes
    // nothing, which keeps a box that refuses the key from hanging the test.
    while (!box->getText().empty()) {
        const std::size_t before = box->getText().size();
        keyboard->dispatchDeleteBackward();
        if (box->getText().size() == before) break;
    }
    keyboard->dispatchInsertText(name);
    box->closeKeyboard();
}

using CharacterCreationTest = ShellTest;

TEST_F(CharacterCreationTest, ANewPlayerWatchesTheComicCreatesACharacterAndEntersTheGame) {
    startRoot();
    ASSERT_TRUE(enterGame("newcomer", "jianghu"));
    // The comic appears some time after the login call has returned, so the test polls for it
    // instead of looking once.
    ASSERT_TRUE(runUntil([this] { return mainLogin()->getManHuaUI() != nullptr; }));
    MainLogin* layer = mainLogin();
    EXPECT_EQ(layer->getRoad(), MainLogin::ROAD_CREATE);
    EXPECT_FALSE(GlobalData::user->isLoaded()) << "[6] carries no player data";
    EXPECT_FALSE(masked()) << "the comic lowers the mask";
    ASSERT_NE(layer->getManHuaUI()->getArmature(), nullptr);
    EXPECT_EQ(layer->getBodySelectUI(), nullptr);

    // The comic plays to its end (eight seconds), then the form follows.
    engine::Director::getInstance()->advance(7.5);
    EXPECT_NE(layer->getManHuaUI(), nullptr);
    // 7.5 s and 1.0 s make 8.5 s, so the two steps bracket the comic's end: still there before it,
    // gone after it.
    engine::Director::getInstance()->advance(1.0);
    EXPECT_EQ(layer->getManHuaUI(), nullptr);
    BodySelectUI* form = layer->getBodySelectUI();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->getCreateButton(), nullptr) << "selectbody is loaded and the controls are built";
    EXPECT_FALSE(masked());
    EXPECT_FALSE(form->getNameBox()->getText().empty()) << "a random name to start with";
    frames(1);
    EXPECT_TRUE(SceneDriver::saveScreenshot(screenshotPath("character_creation")));

    SceneDriver::tapNode(form->getFemaleButton());
    EXPECT_EQ(form->getGender(), BodySelectUI::FEMALE);
    // The id is kept in a local because the form is gone by the time the request is compared with
    // it.
    const int portrait = form->getPortraitId();
    EXPECT_EQ(portrait, LoginDefines::femalepngs[form->getPortraitSelUI()->getSelectedIndex()]);

    // A name another character of this server has: the form stays for another try.
    typeName(form->getNameBox(), "Lin Feng");
    SceneDriver::tapNode(form->getCreateButton());
    ASSERT_TRUE(runUntil([&] { return floated(text("tqd_277")); }));
    // The same form object must survive the refusal, since the second name is typed into it.
    EXPECT_EQ(layer->getBodySelectUI(), form);

    typeName(form->getNameBox(), "Mei Lan");
    SceneDriver::tapNode(form->getCreateButton());
    ASSERT_TRUE(runUntil(inGame)) << SceneDriver::dumpTree(SceneDriver::root());
    // Both create attempts went through this server, and nothing was sent after the accepted one,
    // so the last entry is the one for "Mei Lan".
    const auto requests = servers->gameData().loopback().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().second.command, SessionReq::CREATE_CHARACTER);
    // The parameters are compared as exact text, so their order and the lack of spaces count. With
    // portrait 1113 and user id 10002 the string would be [0,1113,"Mei Lan",10002,"newcomer"].
    EXPECT_EQ(requests.back().second.paramsJson,
              "[0," + std::to_string(portrait) + ",\"Mei Lan\"," +
                  std::to_string(GlobalData::userLoginData->getAccount()->getUserId()) + ",\"newcomer\"]");
    EXPECT_TRUE(GlobalData::user->isLoaded());
    EXPECT_EQ(GlobalData::user->getUserBaseData()->getName(), "Mei Lan");
    EXPECT_EQ(layer->getBodySelectUI(), nullptr);
    EXPECT_FALSE(masked());
    // A null frame shows that the sheet's frames have left the shared cache, not just that the
    // form has left the screen.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bodysel_bg.png"), nullptr)
        << "the creation sheet is dropped with the form";
}

TEST_F(CharacterCreationTest, SkippingTheComicEndsItAtOnceAndCallsBackOnce) {
    startRoot();
    // The test owns this reference and gives it back at the end.
    auto* watcher = new Watcher();
    ManHuaUI* comic = ManHuaUI::create(watcher, engine::callfuncO(&Watcher::onComicDone));
    Global::render->addChild(comic, Render::LOGIN_Z);
    ASSERT_NE(comic->getSkipImage(), nullptr);
    EXPECT_EQ(comic->getSkipImage()->getxas3(), ManHuaUI::SKIP_X);
    EXPECT_EQ(comic->getSkipImage()->getyas3(), ManHuaUI::SKIP_Y);
    frames(2);
    SceneDriver::tapNode(comic->getSkipImage());
    EXPECT_EQ(watcher->comicDone, 1);
    // Nine seconds run past the comic's natural end at eight, the point where a second callback
    // would come if skipping had not used it up.
    engine::Director::getInstance()->advance(9.0);  // the movement still completes
    EXPECT_EQ(watcher->comicDone, 1);
    // The comic leaves the scene before its callback target is released, so it has no chance to
    // call a dead watcher.
    comic->removeFromParent();
    watcher->release();
}

// A name as typed, and what the create button does with it.
struct NameCase {
    const char* label;
    const char* name;
    const char* refusal;  // the text id floated instead of sending, or null when sent
};

class NameCheckTest : public ShellTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A single known word makes the filter's answer predictable.
        auto* words = engine::Array::createWith({engine::String::create("admin")});
        CStringUtil::setFilterWords(words);
    }
    void TearDown() override {
        // The word list is static state, so it is cleared here; otherwise later tests in the same
        // process would refuse names containing "admin" too.
        CStringUtil::setFilterWords(nullptr);
        ShellTest::TearDown();
    }
};

TEST_P(NameCheckTest, TheCreateButtonSendsOnlyNamesOfTwelveBytesAndCleanWords) {
    const NameCase& c = GetParam();
    startRoot();
    // An account, and a game-data connection on which no game login was made: whatever is
    // sent comes back as a refusal (1).
    auto* account = engine::Array::createWith({engine::Integer::create(10002), engine::String::create("newcomer")});
    GlobalData::setUserLoginData(engine::Array::createWith({account}));
    CDataServerManager* data = network()->getDataManager();
    // Connecting takes time, and a tap before the link is up could not show whether the name check
    // or the missing connection held the request back.
    data->connect("127.0.0.1", servers->gameData().port());
    ASSERT_TRUE(runUntil([&] { return data->isServerConnected(); }));

    BodySelectUI* form = BodySelectUI::create();
    Global::render->addChild(form, Render::LOGIN_Z);
    ASSERT_NE(form->getCreateButton(), nullptr);
    form->getNameBox()->setText(c.name);
    // The box must hold the whole name, or a refusal would say nothing about the button's own
    // check. The thirteen-byte case has only seven characters, so it fits a box that counts
    // characters and still fails a limit that counts bytes.
    ASSERT_EQ(form->getNameBox()->getText(), c.name) << "the box takes up to twelve characters";
    SceneDriver::tapNode(form->getCreateButton());
    if (c.refusal) {
        EXPECT_TRUE(floated(text(c.refusal)));
        // Thirty more frames give a wrongly sent request time to arrive before the count of 0 is
        // taken.
        frames(30);
        EXPECT_EQ(gameRequests(SessionReq::CREATE_CHARACTER), 0);
    } else {
        // The refusal text floats only after the server has answered, so once it is seen the
        // request has been counted.
        EXPECT_TRUE(runUntil([&] { return floated(text("tqd_279")); }));
        EXPECT_EQ(gameRequests(SessionReq::CREATE_CHARACTER), 1);
    }
    form->removeFromParent();
}

// The cases lie on both sides of the twelve-byte limit. Six two-byte characters and one letter
// make 13 bytes and are refused; four three-byte characters make exactly 12 and pass; five make 15
// and are refused. "theadmin" is only 8 bytes long, so it is the filter that refuses it, and it
// shows that the word is found inside a longer name. The labels become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCheckTest,
    ::testing::Values(NameCase{"Empty", "", "tqd_276"}, NameCase{"FilteredWord", "theadmin", "tqd_275"},
                      NameCase{"TwelveBytes", "abcdefghijkl", nullptr},
                      NameCase{"ThirteenBytes",
                               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                               "a",
                               "tqd_274"},
                      NameCase{"FourThreeByteCharacters", "\xe6\x9e\x97\xe9\xa3\x8e\xe9\x9b\xa8\xe9\x9b\xaa", nullptr},
                      NameCase{"FiveThreeByteCharacters",
                               "\xe6\x9e\x97\xe9\xa3\x8e\xe9\x9b\xa8\xe9\x9b\xaa\xe5\xb1\xb1", "tqd_274"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(CharacterCreationTest, TheRandomNameButtonDrawsANewNameEvenWithinOneSecond) {
    startRoot();
    BodySelectUI* form = BodySelectUI::create();
    Global::render->addChild(form, Render::LOGIN_Z);
    ASSERT_NE(form->getRandomButton(), nullptr);
    std::set<std::string> names;
    // The taps follow each other without the clock being advanced in between, so a generator
    // reseeded from whole seconds would give the same name five times.
    for (int i = 0; i < 5; ++i) {
        SceneDriver::tapNode(form->getRandomButton());
        EXPECT_FALSE(form->getNameBox()->getText().empty());
        names.insert(form->getNameBox()->getText());
    }
    // Two draws may happen to agree, so the test asks for at least two different names, not five.
    EXPECT_GT(names.size(), 1u);
    form->removeFromParent();
}

/// The carousel alone, on a plain scene with the creation sheet loaded.
class PortraitSelTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResLoader::pathForGroup("selectbody"));
        scene = runScene();
        // The watcher comes before the carousel so that no portrait post is missed; a test that
        // wants exact ids clears the list first.
        watcher = new Watcher();
        carousel = PortraitSelUI::create();
        scene->addChild(carousel);
    }
    void TearDown() override {
        engine::safeRelease(watcher);
        SceneTest::TearDown();
    }
    // Steps forward, wrapping at the end, until `index` is reached, then places the portraits
    // without a movement so that positions can be read at once. The index must be one the carousel
    // has, 0 to 8, or the loop never ends.
    void selectIndex(int index) {
        while (carousel->getSelectedIndex() != index) carousel->changeShowIdx(true);
        carousel->arrangePngs(false);
    }
    /// A one-finger swipe of `dx` points across the middle of the screen.
    static void swipe(float dx) {
        // The halfway point gives the carousel a real move event between begin and end. A `dx` of
        // -40 goes from x 300 over 280 to 260.
        const int id = SceneDriver::beginTouch({300, 600});
        SceneDriver::moveTouch(id, {300 + dx / 2, 600});
        SceneDriver::endTouch(id, {300 + dx, 600});
    }
    engine::Scene* scene = nullptr;
    Watcher* watcher = nullptr;
    PortraitSelUI* carousel = nullptr;
};

TEST_F(PortraitSelTest, EachPortraitIsPlacedByItsDistanceFromTheSelectedOne) {
    carousel->setGender(1);
    selectIndex(0);
    // The values depend on the size of the distance, except x, which also depends on its sign.
    // Portraits 2 and 7 are both two steps away and share opacity 102, scale 0.6 and z 13, yet
    // stand at x 480 and -60. Each step away lowers z by 2, so nearer portraits cover farther
    // ones.
    struct Place {
        float x;
        int opacity;
        float scale;
        int z;
    };
    // Portrait i, selected 0: distance 0, -1 .. -4, then 4 .. 1 from the wrap.
    const Place expected[] = {{135, 255, 1.0f, 17}, {315, 178, 0.8f, 15}, {480, 102, 0.6f, 13},
                              {650, 25, 0.1f, 11},  {700, 25, 0.1f, 9},   {-185, 25, 0.1f, 9},
                              {-135, 25, 0.1f, 11}, {-60, 102, 0.6f, 13}, {10, 178, 0.8f, 15}};
    engine::Array* males = carousel->getPortraits(1);
    for (int i = 0; i < LoginDefines::pnglen; ++i) {
        SCOPED_TRACE(i);
        auto* portrait = engine::as<engine::Node>(males->objectAt(static_cast<std::size_t>(i)));
        EXPECT_TRUE(portrait->isVisible());
        EXPECT_FLOAT_EQ(portrait->getPositionX(), expected[i].x);
        EXPECT_EQ(portrait->getOpacity(), expected[i].opacity);
        EXPECT_FLOAT_EQ(portrait->getScale(), expected[i].scale);
        EXPECT_EQ(portrait->getZOrder(), expected[i].z);
    }
    // Both lists stay alive; changing gender only decides which one is visible.
    engine::Array* females = carousel->getPortraits(0);
    for (std::size_t i = 0; i < females->count(); ++i)
        EXPECT_FALSE(engine::as<engine::Node>(females->objectAt(i))->isVisible());
    // The top-left corner of the centre portrait: x 135, 150 above the carousel's top.
    auto* centre = engine::as<engine::Node>(males->objectAt(0));
    EXPECT_FLOAT_EQ(centre->getPositionY(), 960.0f + 150.0f);
    EXPECT_EQ(centre->getAnchorPoint(), (engine::Point{0.0f, 1.0f}));
    // Distance 5 is one step beyond the farthest place in the ring of nine, and it yields 0
    // instead of failing.
    EXPECT_EQ(PortraitSelUI::getPngXPos(5), 0);
}

TEST_F(PortraitSelTest, SwitchingGenderKeepsThePlaceAndPostsTheOtherListsId) {
    selectIndex(0);
    // Drops the ids posted by building the carousel and by selectIndex, so that only the gender
    // changes are compared.
    watcher->ids.clear();
    carousel->setGender(1);
    carousel->setGender(1);  // no change, no post
    carousel->setGender(0);
    // Index 0 is 1043 in the male list and 1113 in the female one. Three calls leave two ids
    // because the repeated one posts nothing.
    EXPECT_EQ(watcher->ids, (std::vector<int>{1043, 1113}));
    selectIndex(8);
    // The gender is still 0 here, so 1166 is the female portrait at index 8.
    EXPECT_EQ(watcher->ids.back(), 1166);
    carousel->changeShowIdx(true);
    EXPECT_EQ(carousel->getSelectedIndex(), 0) << "8 wraps to 0";
    carousel->changeShowIdx(false);
    EXPECT_EQ(carousel->getSelectedIndex(), 8) << "0 wraps to 8";
}

TEST_F(PortraitSelTest, ASwipeOfMoreThanFivePointsMovesOnePortraitAndWaitsForTheMove) {
    selectIndex(4);
    // Exactly 5 points lies on the limit, which is exclusive; 6 points is the first whole distance
    // that counts.
    swipe(5.0f);
    EXPECT_EQ(carousel->getSelectedIndex(), 4) << "5 points is no swipe";
    swipe(-6.0f);
    EXPECT_EQ(carousel->getSelectedIndex(), 5) << "to the left: the next one";
    EXPECT_TRUE(carousel->isMoving());
    // This swipe is long enough to count, so only the running movement can be the reason it is
    // ignored.
    swipe(-40.0f);
    EXPECT_EQ(carousel->getSelectedIndex(), 5) << "ignored while the portraits move";

    // The extra 0.05 s carries the clock past the end of the movement, so the final values are
    // read rather than nearly final ones.
    engine::Director::getInstance()->advance(PortraitSelUI::MOVE_TIME + 0.05);
    EXPECT_FALSE(carousel->isMoving());
    auto* selected = engine::as<engine::Node>(carousel->getPortraits(0)->objectAt(5));
    EXPECT_FLOAT_EQ(selected->getPositionX(), 135.0f);
    EXPECT_EQ(selected->getOpacity(), 255);
    EXPECT_FLOAT_EQ(selected->getScale(), 1.0f);
    EXPECT_EQ(selected->getZOrder(), 17);
    EXPECT_EQ(watcher->ids.back(), LoginDefines::femalepngs[5]);

    // With the movement over, swipes are accepted again, and this one goes from 5 back to 4.
    swipe(6.0f);
    EXPECT_EQ(carousel->getSelectedIndex(), 4) << "to the right: the previous one";
}

}  // namespace
