/*
 * Plays a new player's first session and the trophy tutorial after it in one scripted run, then
 * checks the tutorial stage by stage. The script takes four dumps, one after each step of the
 * tutorial, and the checks read them in that order once the run has ended. What shows a stage is
 * which overlay and arrow are active, whether the room scrolls, and which button carries a canvas
 * of its own.
 */
#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace app::test {
namespace {

using nlohmann::json;

constexpr const char* kStart = "2026-12-22T10:00:00Z";
// Paths must match the dumped object names letter for letter, and the main screen's layer is
// spelled differently from the room's.
constexpr const char* kMainLayer = "UI/MainUI/MainGroup/TutorialBackround";
constexpr const char* kRoomLayer = "UI/TrophyUI/TrophyUI/TutorialBackground";
constexpr const char* kArrow = "UI/TrophyUI/TrophyUI/TutorialArrow";

bool ScrollsVertically(const SceneDump& dump) {
    for (const json& component : dump.Object("TrophyUI/ScrollRect").value("components", json::array())) {
        if (component.value("type", "") == "engine::ScrollRect")
            return component["state"].value("vertical", true);
    }
    ADD_FAILURE() << "no scroll view in the trophy room";
    // Reached only after the failure above has been recorded, so the value returned cannot turn
    // the test green.
    return true;
}

bool HasCanvas(const SceneDump& dump, const std::string& path) {
    for (const json& component : dump.Object(path).value("components", json::array())) {
        if (component.value("type", "") == "engine::Canvas") return true;
    }
    return false;
}

class TrophyTutorialEndToEndTest : public RunFolderTest {};

// A fresh player's first drop and plain claim bring new toys into the room: the main screen comes back
// with the trophy tutorial (the depth upgrade is still at level 1). With seed 7 the first catch brings
// the kinds of cards 9 and 13, and the tutorial waits for one toy coin.
TEST_F(TrophyTutorialEndToEndTest, ANewPlayerIsLedThroughTheRoomAndBackToTheMainScreen) {
    // The plain claim at 14 s is "NoThanks" because of the ads scenario passed below. Each dump
    // comes at least half a second after the click it looks at.
    PlayToQuit({.script = "1 click DailyBonusUI/ContinueButton\n"
                          "2 hold 540 1250 0.2\n"
                          "6 click TutorialUI/ExitButton\n"
                          "14 click FinishUI/NoThanks\n"
                          "16 dump main.json\n"
                          "16.5 click MainUI/ToysButton\n"
                          "17.5 dump room.json\n"
                          "18 click TrophyUI/Card_9\n"
                          "18.5 dump coins.json\n"
                          "19 click TrophyUI/BackButton\n"
                          "20 dump back.json\n"
                          "20.5 quit\n",
                .seconds = "40",
                .now = kStart,
                .extra = SpecialOfferAds()});
    const SceneDump main(Read("main.json"));
    EXPECT_TRUE(main.Active(kMainLayer));
    EXPECT_TRUE(HasCanvas(main, "MainUI/MainGroup/ToysButton"));

    // On entering, the list is locked and there is no arrow yet: the player has to tap a card
    // first.
    const SceneDump room(Read("room.json"));
    EXPECT_TRUE(room.Active(kRoomLayer));
    EXPECT_FALSE(ScrollsVertically(room));
    EXPECT_FALSE(room.Active(kArrow));

    // Tapping card 9 moves the tutorial on: the arrow appears, scrolling is released and the
    // canvas is now on the back button.
    const SceneDump coins(Read("coins.json"));
    EXPECT_TRUE(coins.Active(kArrow));
    EXPECT_TRUE(ScrollsVertically(coins));
    EXPECT_TRUE(HasCanvas(coins, "TrophyUI/BackButton"));

    // Leaving the room must undo the main screen's overlay and the toys button's canvas, and store
    // the tutorial as done; a missing flag reads as false and fails.
    const SceneDump back(Read("back.json"));
    EXPECT_TRUE(back.Active("UI/MainUI/MainGroup"));
    EXPECT_FALSE(back.Active(kMainLayer));
    EXPECT_FALSE(back.Active("UI/TrophyUI"));
    EXPECT_FALSE(HasCanvas(back, "MainUI/MainGroup/ToysButton"));
    EXPECT_TRUE(State()["save"].value("trophy_tutorial", false));
}

}  // namespace
}  // namespace app::test
