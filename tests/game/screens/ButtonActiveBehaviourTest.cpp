/*
 * Checks that ButtonActiveBehaviour enables a video button and tints its icon according to two
 * conditions, a reachable internet and a loaded rewarded video. SetUp() puts the ad mediation, the
 * network mode and the connectivity checker into a known state before it builds the button. Each
 * test activates the screen, changes one condition and lets time pass until the next poll notices.
 * The services are reached through static calls, so TearDown() resets them for whatever runs next.
 */
#include "game/screens/ButtonActiveBehaviour.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/UIImage.h"
#include "game/services/InternetChecker.h"
#include "game/services/MaxManager.h"
#include "platform/Network.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdScenario.h"
#include "tests/game/screens/ScreensFixture.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

constexpr engine::Color kBlack{0.1f, 0.1f, 0.1f, 1.0f};

// A video button over the mediation stand-in's rewarded unit and a connectivity checker.
class ButtonActiveBehaviourTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        sdk::AdMediation::Reset();
        Orvex::InternetChecker::Reset();
        platform::Network::SetMode(platform::NetworkMode::Online);
        // No load latency, so a requested video is ready within the 0.1 s the tests allow for it.
        sdk::AdMediation::SetScenario(
            *sdk::AdScenario::FromJson(nlohmann::json::parse(R"({"load_latency": 0})"), nullptr));
        sdk::AdMediation::InitializeSdk();
        engine::GameObject* services = Spawn("Services");
        // Must match the unit the tests load, or the behaviour would look at a different video.
        services->AddComponent<Orvex::MaxManager>()->current_rewardedAdUnitId = "rv-unit";
        services->AddComponent<Orvex::InternetChecker>()->Init();
        button = ButtonIn("ReviveButton", ScreenObject("ReviveUI"));
        icon = MakeWith<engine::UIImage>("AdIcon", button, {0, 0, 90, 90});
        behaviour = button->GetGameObject()->AddComponent<ButtonActiveBehaviour>();
        behaviour->SetSceneData({.img = icon, .black = kBlack});
    }
    void TearDown() override {
        sdk::AdMediation::Reset();
        platform::Network::SetMode(platform::NetworkMode::Auto);
        Orvex::InternetChecker::Reset();
        ScreensFixture::TearDown();
    }
    // Button and icon must change together: enabled with a white icon, or disabled with the dark
    // tint.
    void ExpectShowsAds(bool can) {
        EXPECT_EQ(button->Enabled(), can);
        EXPECT_EQ(icon->GetColor(), can ? engine::Color::White() : kBlack);
    }

    engine::Button* button = nullptr;
    engine::UIImage* icon = nullptr;
    ButtonActiveBehaviour* behaviour = nullptr;
};

TEST_F(ButtonActiveBehaviourTest, TheButtonWorksOnlyWithTheInternetAndALoadedVideoWithinAPoll) {
    button->GetTransform()->Parent()->GetGameObject()->SetActive(true);
    RunFrames(1);
    ExpectShowsAds(false);  // nothing loaded yet

    sdk::AdMediation::LoadRewardedAd("rv-unit");
    RunSeconds(0.1);
    ASSERT_TRUE(sdk::AdMediation::IsRewardedAdReady("rv-unit"));
    // The load does not change the button by itself; one full interval guarantees that a poll
    // falls after it.
    RunSeconds(ButtonActiveBehaviour::kPollInterval);
    ExpectShowsAds(true);

    platform::Network::SetMode(platform::NetworkMode::Offline);
    RunSeconds(5.0);  // the checker's next verdict, then a poll
    // An assertion on the checker first, so that a failure there is not mistaken for one in the
    // button.
    ASSERT_FALSE(Orvex::InternetChecker::InternetAvailable());
    ExpectShowsAds(false);
}

TEST_F(ButtonActiveBehaviourTest, PollingStopsWhileDisabledAndLooksAgainAtOnceOnEnable) {
    button->GetTransform()->Parent()->GetGameObject()->SetActive(true);
    RunFrames(1);
    // Disables the component alone; the button and its screen stay active.
    behaviour->SetEnabled(false);
    sdk::AdMediation::LoadRewardedAd("rv-unit");
    RunSeconds(1.0);
    // The video has long been loaded, but no poll runs to notice it.
    ExpectShowsAds(false);
    behaviour->SetEnabled(true);
    // No time passes after enabling, so the look must come from the enabling itself and not from
    // the next poll.
    ExpectShowsAds(true);
}

}  // namespace
}  // namespace Zentrik
