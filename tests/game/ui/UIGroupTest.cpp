/*
 * Checks the life of a UI group: initialise, show, hide, and the transitions that run in between.
 * Show and Hide call their "Before" hook at the start and the "After" hook once the last
 * transition has ended; a hide then resets the group and notifies the GroupHidden subscribers. The
 * test groups record hook names in calls, so order and omissions can be compared directly. Time is
 * driven by RunSeconds and Settle, with kShow and kHide as the durations. Later tests cover
 * interrupted shows and hides, wrong properties, clock choice, the move-out geometry and replacing
 * the main transition.
 */
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Canvas.h"
#include "game/ui/UIMoveOutTransition.h"
#include "game/ui/UIMoveOutTransitionBuilder.h"
#include "game/ui/UIScaleTransition.h"
#include "tests/game/ui/UITestGroups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace Orvex::UI::Core::test {
namespace {

using ::testing::ElementsAre;

class UIGroupTest : public UIFrameworkFixture {
protected:
    // Reads the group's fade state: 0 is fully hidden and 1 fully shown.
    float Alpha(const engine::Component* group) const {
        return group->GetComponent<engine::CanvasGroup>()->Alpha();
    }
};

TEST_F(UIGroupTest, ShowAndHideRunTheHooksInOrderOnceEveryTransitionHasFinished) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    engine::GameObject* child = MakeWidget("Badge", group, {0, 0, 100, 100});
    // Together with the panel's own fade this makes the two transitions counted below, so the
    // hooks have to wait for both.
    child->AddComponent<Pelmark::UI::UIScaleTransition>();
    int hidden = 0;
    group->GroupHidden().Subscribe([&] { ++hidden; });

    // The argument is the starting visibility. With false the object is switched off and its alpha
    // set to 0 without any animation or show hooks.
    group->Initialize(false);
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Alpha(group), 0.0f);
    EXPECT_EQ(group->Transitions().size(), 2u);
    EXPECT_THAT(group->calls, ElementsAre("OnInitialize(false)"));

    ASSERT_TRUE(group->Show(std::make_shared<CountProps>(3)));
    EXPECT_EQ(group->count, 3);
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(group->TransitionsActive());
    RunSeconds(kShow * 0.5);
    EXPECT_GT(Alpha(group), 0.0f);
    EXPECT_LT(Alpha(group), 1.0f);
    Settle();
    EXPECT_FALSE(group->TransitionsActive());
    EXPECT_EQ(Alpha(group), 1.0f);

    ASSERT_TRUE(group->Hide());
    // Visible changes as soon as Hide is accepted, while the object stays active until the
    // animation ends. Code that needs the end must use GroupHidden or AfterHide.
    EXPECT_FALSE(group->Visible());
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    Settle();
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_THAT(group->calls, ElementsAre("OnInitialize(false)", "BeforeShow", "AfterShow", "BeforeHide",
                                          "AfterHide", "Reset"));
}

TEST_F(UIGroupTest, GroupWithNothingToAnimateFinishesAtOnceAndStillReportsItsHideAfterHideReturns) {
    struct Case {
        const char* name;
        bool fade;
        bool disableTransitions;
    };
    for (const Case& c : {Case{"no transitions", false, false}, Case{"all disabled", true, true}}) {
        SCOPED_TRACE(c.name);
        CountGroup* group = MakePanel<CountGroup>(c.name, c.fade);
        if (c.disableTransitions) {
            for (UITransition* transition : group->Transitions()) transition->SetEnabled(false);
            // The loop above runs before Initialize, so the panel's own fade is also disabled
            // directly and does not depend on being in the list yet.
            group->GetComponent<UITransition>()->SetEnabled(false);
        }
        group->Initialize(true);
        int hidden = 0;
        group->GroupHidden().Subscribe([&] { ++hidden; });

        ASSERT_TRUE(group->Hide());
        // The object is already off here, but the notification waits for the next frame. Code that
        // subscribes right after calling Hide can therefore still receive it.
        EXPECT_EQ(hidden, 0) << "never from inside Hide";
        EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
        RunFrames(1);
        EXPECT_EQ(hidden, 1);

        ASSERT_TRUE(group->Show());
        EXPECT_FALSE(group->TransitionsActive());
        // The hooks, unlike the notification, run inside Hide and Show when there is nothing to
        // animate.
        EXPECT_THAT(group->calls, ElementsAre("OnInitialize(true)", "BeforeHide", "AfterHide", "Reset",
                                              "BeforeShow", "AfterShow"));
        // Extra frames, in which a notification sent twice would show up.
        RunFrames(2);
        EXPECT_EQ(hidden, 1);
    }
}

TEST_F(UIGroupTest, ShowingAVisibleGroupOrHidingAHiddenOneIsRefusedWithAWarning) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    group->Initialize(false);
    EXPECT_FALSE(group->Hide());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "Cannot hide, uigroup is not visilble"), 1);
    ASSERT_TRUE(group->Show());
    EXPECT_FALSE(group->Show());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "Cannot show, uigroup is already on the screen"), 1);
    // The refused calls left no trace: neither the early Hide nor the second Show ran a hook.
    EXPECT_THAT(group->calls, ElementsAre("OnInitialize(false)", "BeforeShow"));
}

TEST_F(UIGroupTest, HideDuringShowStopsTheFadeWhereItIsAndAfterShowNeverRuns) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    group->Initialize(false);
    group->Show();
    RunSeconds(kShow * 0.5);
    const float halfway = Alpha(group);
    ASSERT_TRUE(group->Hide());
    // The hide takes over from the current alpha. A jump to 1 at this point would be visible as a
    // flash.
    EXPECT_EQ(Alpha(group), halfway);
    RunFrames(1);
    EXPECT_LT(Alpha(group), halfway);
    Settle();
    // AfterShow is missing because the show was cut off, so work started in BeforeShow cannot
    // count on AfterShow to finish it.
    EXPECT_THAT(group->calls,
                ElementsAre("OnInitialize(false)", "BeforeShow", "BeforeHide", "AfterHide", "Reset"));
}

TEST_F(UIGroupTest, ShowDuringHideKeepsTheGroupHiddenSubscribersForTheNextHide) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    group->Initialize(true);
    int hidden = 0;
    group->GroupHidden().Subscribe([&] { ++hidden; });
    group->Hide();
    RunSeconds(kHide * 0.5);
    // Cancels the running hide, so no notification is sent for it. The subscriber stays and is
    // called once by the full hide below.
    ASSERT_TRUE(group->Show());
    Settle();
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    group->Hide();
    Settle();
    EXPECT_EQ(hidden, 1);
}

TEST_F(UIGroupTest, PropertiesOfAnotherClassAreLoggedAndRefusedWithoutThrowing) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    group->Initialize(false);
    const std::string refused =
        "Passed invalid properties object. You should pass "
        "Orvex::UI::Core::test::CountProps object";

    const OtherProps other;
    EXPECT_NO_THROW(group->UpdateProperties(&other));
    // Null is accepted quietly: after both calls the log holds one error, the one for OtherProps.
    EXPECT_NO_THROW(group->UpdateProperties(nullptr));
    EXPECT_EQ(group->count, -1);
    EXPECT_FALSE(group->Visible());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, refused), 1);

    // Wrong properties do not stop the group from being shown. It logs the error again and keeps
    // its count of -1.
    ASSERT_TRUE(group->Show(std::make_shared<OtherProps>()));
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, refused), 2);
    EXPECT_EQ(group->count, -1);

    const CountProps seven(7);
    group->UpdateProperties(&seven);
    EXPECT_EQ(group->count, 7);
    EXPECT_EQ(group->GetPropertiesType(), typeid(CountProps));
}

TEST_F(UIGroupTest, TransitionsBelowOneThatExecutesFirstStartWhenItHasFinished) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    // Makes the panel's fade run to its end before the transitions of its children begin.
    group->GetComponent<UITransition>()->SetTransitionData({.executeBeforeChildTransitions = true});
    engine::GameObject* badge = MakeWidget("Badge", group, {0, 0, 100, 100});
    auto* scale = badge->AddComponent<Pelmark::UI::UIScaleTransition>();
    group->Initialize(false);
    group->Show();

    // At 0.9 of the show duration the fade is still running, so the badge has not started. The
    // next step goes to 1.3 in total: the fade is complete and the badge is part of the way
    // through its own transition.
    RunSeconds(kShow * 0.9);
    EXPECT_EQ(badge->GetTransform()->LocalScale().x, 0.0f) << "waits for the panel's fade";
    RunSeconds(kShow * 0.4);
    EXPECT_EQ(Alpha(group), 1.0f);
    EXPECT_GT(badge->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_TRUE(group->TransitionsActive());
    EXPECT_TRUE(scale->Running());
    Settle();
    EXPECT_EQ(badge->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_THAT(group->calls, ElementsAre("OnInitialize(false)", "BeforeShow", "AfterShow"));
}

TEST_F(UIGroupTest, ScaleFollowsTheGameClockWhileFadeAndMoveOutRunOnRealTime) {
    CountGroup* group = MakePanel<CountGroup>("Panel");
    engine::GameObject* badge = MakeWidget("Badge", group, {0, 0, 100, 100});
    badge->AddComponent<Pelmark::UI::UIScaleTransition>();
    group->Initialize(false);
    // Stops game time while real time goes on, as in a paused game.
    engine::Time::SetTimeScale(0.0f);
    group->Show();
    Settle();
    EXPECT_EQ(Alpha(group), 1.0f);
    EXPECT_EQ(badge->GetTransform()->LocalScale().x, 0.0f);
    // The fade has ended, but the scale is stuck at 0 and keeps the whole group in transition
    // until game time runs again. A scale transition on a pause menu would hang in the same way.
    EXPECT_TRUE(group->TransitionsActive());
    engine::Time::SetTimeScale(1.0f);
    Settle();
    EXPECT_EQ(badge->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(group->TransitionsActive());
}

TEST_F(UIGroupTest, MoveOutSlidesOffTheCanvasAndIsBackAtItsPlaceOnceTheGroupIsOff) {
    struct Case {
        MoveOutDirection direction;
        engine::Vector2 hidden;  // the card is 200 x 100 at the canvas's centre
    };
    const engine::Vector2 canvas = RootCanvas()->Size();
    // The distance is half the canvas plus the full size of the card along the axis of movement.
    // On a canvas 1000 wide, left gives -500 - 200 = -700; the other axis stays 0.
    for (const Case& c : {Case{MoveOutDirection::left, {-canvas.x / 2 - 200, 0}},
                          Case{MoveOutDirection::right, {canvas.x / 2 + 200, 0}},
                          Case{MoveOutDirection::top, {0, canvas.y / 2 + 100}},
                          Case{MoveOutDirection::bottom, {0, -canvas.y / 2 - 100}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        engine::GameObject* card = Spawn("Card", RootCanvas()->GetTransform());
        engine::RectTransform* rect = engine::RectTransform::Ensure(card);
        rect->SetSizeDelta({200, 100});
        auto* move = card->AddComponent<UIMoveOutTransition>();
        move->SetMoveOutData({.moveOutDirection = c.direction});
        auto* group = card->AddComponent<CountGroup>();
        group->SetGroupData({.showTransitionDuration = kShow, .hideTransitionDuration = kHide});
        group->Initialize(true);

        group->Hide();
        Settle();
        EXPECT_FALSE(card->ActiveSelf());
        EXPECT_NEAR(move->HiddenPosition().x, c.hidden.x, 0.01f);
        EXPECT_NEAR(move->HiddenPosition().y, c.hidden.y, 0.01f);
        // Once the object is off, the card is put back at its place, so layout code reading the
        // position does not see the off-screen one.
        EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(0, 0));

        group->Show();
        // Checked before any frame runs: Show itself moves the card to the hidden position, so it
        // does not flash at its place first.
        EXPECT_EQ(rect->AnchoredPosition(), c.hidden);
        Settle();
        EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(0, 0));
        // Destroyed at once and not at the end of a frame, so the next case starts without this
        // card on the canvas.
        engine::Object::DestroyImmediate(card);
    }
}

TEST_F(UIGroupTest, ReplacedMainTransitionTakesTheOldOnesPlaceInEveryLaterShowAndHide) {
    engine::GameObject* card = Spawn("Card", RootCanvas()->GetTransform());
    engine::RectTransform::Ensure(card)->SetSizeDelta({200, 100});
    auto* old = card->AddComponent<UIMoveOutTransition>();
    // Long, distinctive durations: they make it visible below which settings were carried over and
    // which were replaced.
    old->SetTransitionData(
        {.overrideDuration = true, .customShowDuration = 2.0f, .customHideDuration = 2.0f});
    auto* group = card->AddComponent<CountGroup>();
    group->SetGroupData({.showTransitionDuration = kShow, .hideTransitionDuration = kHide});
    group->Initialize(true);
    engine::Ref<UITransition> oldRef = old;

    UIMoveOutTransitionBuilder builder(true);
    // Direction and hide duration are the two values set here. The show duration of 2.0 and the
    // override flag asserted below come from the old transition.
    builder.SetMoveOutDirection(MoveOutDirection::top).SetCustomHideDuration(0.1f);
    group->SetOrUpdateMainTransition(builder);
    // The old component is destroyed by this frame, which the reference then confirms.
    RunFrames(1);
    EXPECT_FALSE(oldRef);
    auto* replacement = dynamic_cast<UIMoveOutTransition*>(group->MainTransition());
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->Direction(), MoveOutDirection::top);
    EXPECT_TRUE(replacement->Data().overrideDuration);
    EXPECT_EQ(replacement->ShowTransitionDuration(), 2.0f);
    EXPECT_EQ(replacement->HideTransitionDuration(), 0.1f);
    // The list still has one entry, so the replacement took the old one's slot. A leftover entry
    // would point to a destroyed component.
    ASSERT_EQ(group->Transitions().size(), 1u);
    EXPECT_EQ(group->Transitions().front(), replacement);

    group->Hide();
    // Longer than the new hide duration of 0.1 but far short of the old 2.0, so a card that is off
    // by now was hidden by the replacement.
    RunSeconds(0.2);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_GT(replacement->HiddenPosition().y, 0.0f);
}

}  // namespace
}  // namespace Orvex::UI::Core::test
