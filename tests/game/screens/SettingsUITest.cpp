/*
 * Tests the settings panel on a hand-built object: fading, the sound and vibration switches, the
 * links and the required scene data. Sound, haptics and link opening are static state shared
 * between tests, so SetUp resets them before each test and TearDown resets them again. Opened
 * addresses are recorded in a vector, and events sent through the analytics provider registered in
 * SetUp are read from the log.
 */
#include "game/screens/SettingsUI.h"

#include "engine/runtime/testing/AssertCapture.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/audio/AudioControllerBase.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "platform/Haptics.h"
#include "platform/LinkOpener.h"
#include "tests/game/screens/ScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrik {
namespace {

using Quillmoss::Audio::AudioControllerBase;

class SettingsUITest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        AudioControllerBase::Reset();
        platform::Haptics::Reset();
        platform::Haptics::Start();
        platform::LinkOpener::Reset();
        platform::LinkOpener::SetPolicy({.allowedHosts = {"www.instagram.com", "www.facebook.com"},
                                         .storeWebPage = "https://play.google.com/store/apps/details?id="});
        // The recorder captures this fixture, so TearDown resets the opener while the fixture
        // still exists.
        platform::LinkOpener::SetRecorder([this](std::string_view address) { opened.emplace_back(address); });

        engine::GameObject* services = Spawn("Services");
        Orvex::ServiceProvider::SceneData data;
        data.analytics = services->AddComponent<Orvex::AnalyticsProvider>();
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
        Build();
    }
    void TearDown() override {
        platform::LinkOpener::Reset();
        platform::Haptics::Reset();
        AudioControllerBase::Reset();
        ScreensFixture::TearDown();
    }

    // Builds the panel with different sprite names for on and off, so each check can tell which
    // state is drawn. The three link fields differ in kind: an https page on an allowed host, an
    // address that is no web page, and a store link to be turned into a web address.
    void Build() {
        engine::GameObject* object = ScreenObject("SettingsUI");
        group = object->AddComponent<engine::CanvasGroup>();
        sound = MakeWith<engine::UIImage>("SoundButton", object->GetTransform(), {0, 0, 100, 100});
        vibro = MakeWith<engine::UIImage>("VibroButton", object->GetTransform(), {0, 0, 100, 100});
        settings = object->AddComponent<SettingsUI>();
        settings->SetSceneData({.canvasGroup = group,
                                .imageSoundButton = sound,
                                .imageVibroButton = vibro,
                                .soundOn = "sound_on",
                                .soundOff = "sound_off",
                                .vibroOn = "vibro_on",
                                .vibroOff = "vibro_off",
                                .instagramPage = "https://www.instagram.com/publisher",
                                .facebookPage = "javascript:alert(1)",
                                .storeLink = "market://details?id=com.example.game"});
    }
    // Show starts a fade, so the checks wait 0.2 s for alpha to reach 1.
    void ShowPanel() {
        settings->Show();
        RunSeconds(0.2);
    }

    engine::CanvasGroup* group = nullptr;
    engine::UIImage* sound = nullptr;
    engine::UIImage* vibro = nullptr;
    SettingsUI* settings = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SettingsUITest, ShowFadesInAndHideFadesOut) {
    ShowPanel();
    EXPECT_TRUE(settings->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    settings->Hide();
    RunSeconds(0.2);
    EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(SettingsUITest, MutingIsSavedAndShownAfterTheAudioLayerStartsAgain) {
    ShowPanel();
    EXPECT_EQ(sound->Sprite(), "sound_on");
    settings->Mute();
    EXPECT_EQ(sound->Sprite(), "sound_off");
    EXPECT_TRUE(SettingsUI::IsSoundMuted());
    EXPECT_FALSE(AudioControllerBase::IsEnabledSounds());

    // A new run: the groups are made again from the store.
    AudioControllerBase::Reset();
    // Puts the wrong sprite back on purpose: the sound_off expected below can then only come from
    // the saved setting, not from what the first run left on the image.
    sound->SetSprite("sound_on");
    ShowPanel();
    EXPECT_FALSE(AudioControllerBase::IsEnabledSounds());
    EXPECT_EQ(sound->Sprite(), "sound_off");

    // Mute is a toggle: called while muted, it turns the sound back on.
    settings->Mute();
    EXPECT_TRUE(AudioControllerBase::IsEnabledSounds());
    EXPECT_EQ(sound->Sprite(), "sound_on");
    EXPECT_FALSE(SettingsUI::IsSoundMuted());
}

TEST_F(SettingsUITest, VibrationOnPlaysOneHeavyImpactAndOffPlaysNone) {
    ShowPanel();
    EXPECT_EQ(vibro->Sprite(), "vibro_on");
    settings->MuteVibro();
    EXPECT_FALSE(platform::Haptics::IsEnabled());
    EXPECT_EQ(vibro->Sprite(), "vibro_off");
    EXPECT_TRUE(platform::Haptics::Played().empty());

    settings->MuteVibro();
    EXPECT_TRUE(platform::Haptics::IsEnabled());
    EXPECT_EQ(vibro->Sprite(), "vibro_on");
    EXPECT_EQ(platform::Haptics::Played(), std::vector{platform::HapticType::HeavyImpact});
}

TEST_F(SettingsUITest, LinksSendTheirEventsAndOnlyAllowedAddressesAreHandedOver) {
    // The links are called without showing the panel first, so they must not depend on Show having
    // run.
    settings->OpenInstagram();
    // Its event is logged even though its address is refused, so opened ends up with two entries
    // for three calls.
    settings->OpenFacebook();
    // The id from the store link, com.example.game, is appended to the configured storeWebPage to
    // form the address opened.
    settings->Rate();
    EXPECT_TRUE(Logged().Contains("SendEvent \"instargram_button_click\""));
    EXPECT_TRUE(Logged().Contains("SendEvent \"fb_button_click\""));
    // The page that is no https address is refused with an error; the store link goes to its web page.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://www.instagram.com/publisher",
                                        "https://play.google.com/store/apps/details?id=com.example.game"}));
}

TEST_F(SettingsUITest, TheGroupAndBothSwitchImagesAreRequired) {
    engine::test::AssertCapture asserts;
    auto* other = Spawn("Other")->AddComponent<SettingsUI>();
    // Only the group is given, so the two images are reported missing, in this order. Capturing
    // the assertions lets the test compare them as text.
    other->SetSceneData({.canvasGroup = group});
    EXPECT_EQ(asserts.Failed(), (std::vector<std::string>{"data.imageSoundButton != nullptr",
                                                          "data.imageVibroButton != nullptr"}));
}

}  // namespace
}  // namespace Zentrik
