/*
 * Drives the day background and the sun in a small engine scene and reads the results back from
 * two sprite renderers. The fixture hands a remote-config stub to the service provider, then
 * Backdrop() builds a controller over four phases and Shown() steps it, collecting the sprite name
 * after each step. The tests set the served threshold and the starting sprite before calling
 * Backdrop(). The sun test reuses the same renderers, one as the turning centre and one as the
 * sky.
 */
#include "game/core/DayBackgroundController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/core/DailySunController.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Zentrik {
namespace {

class Threshold final : public Orvex::BaseRemoteConfigProvider {
public:
    // While unset, the key falls through to the base provider; the first test runs that way and
    // gets a pace of two.
    std::optional<std::string> served;
    std::string GetParameter(const std::string& key) override {
        if (key == "sessionBackgroundThreshold" && served) return *served;
        return BaseRemoteConfigProvider::GetParameter(key);
    }
};

class DayBackgroundControllerTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* services = Spawn("Services");
        remote = services->AddComponent<Threshold>();
        Orvex::ServiceProvider::SceneData data;
        data.remoteConfig = remote;
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
        background = SpawnWith<engine::SpriteRenderer>("Background");
        actor = SpawnWith<engine::SpriteRenderer>("Actor");
    }

    // A controller over four phases, made after the remote value is served.
    Orvex::DayBackgroundController* Backdrop() {
        engine::GameObject* object = Spawn("DayBackgroundController");
        // Inactive until the scene data is set, so activation finds the renderers and phases in
        // place.
        object->SetActive(false);
        auto* made = object->AddComponent<Orvex::DayBackgroundController>();
        made->SetSceneData({.sun = "sun",
                            .moon = "moon",
                            .background = background,
                            .actor = actor,
                            .data = {{"dawn", true, {-2, 5, 0}},
                                     {"day", true, {0, 6, 0}},
                                     {"dusk", true, {2, 5, 0}},
                                     {"night", false, {1, 6, 0}}}});
        object->SetActive(true);
        return made;
    }
    // The phase shown after each call of a run.
    std::vector<std::string> Shown(Orvex::DayBackgroundController* backdrop, int calls) {
        std::vector<std::string> shown;
        for (int i = 0; i < calls; ++i) {
            backdrop->ChangeDayState();
            shown.push_back(background->SpriteName());
        }
        return shown;
    }

    Threshold* remote = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* actor = nullptr;
};

// At a pace of two the phase moves on calls 2, 4, 6 and 8, so eight calls go once round and end on
// dawn with the sun. Six more calls move it three times, to night, whose false flag selects the
// moon and whose position puts the actor at x = 1.
TEST_F(DayBackgroundControllerTest, EverySecondSessionShowsTheNextPhaseWithItsSunOrMoon) {
    background->SetSprite("dawn");
    Orvex::DayBackgroundController* backdrop = Backdrop();
    EXPECT_EQ(Shown(backdrop, 8),
              (std::vector<std::string>{"dawn", "day", "day", "dusk", "dusk", "night", "night", "dawn"}));
    EXPECT_EQ(actor->SpriteName(), "sun");
    Shown(backdrop, 6);
    EXPECT_EQ(actor->SpriteName(), "moon");
    EXPECT_EQ(actor->GetTransform()->Position().x, 1.0f);
}

TEST_F(DayBackgroundControllerTest, AServedThresholdThatIsNotAPositiveIntegerKeepsTwo) {
    for (const char* served : {"3", "0", "-4", "two", "2.5", ""}) {
        SCOPED_TRACE(served);
        remote->served = served;
        // The previous case left another phase showing, so each case starts from dawn with a
        // controller of its own.
        background->SetSprite("dawn");
        const bool valid = std::string(served) == "3";
        const std::vector<std::string> shown = Shown(Backdrop(), 3);
        EXPECT_EQ(shown[1], valid ? "dawn" : "day");
        // Both paces show day here: three moves on this very call, two moved on the second and
        // waits for the fourth.
        EXPECT_EQ(shown[2], valid ? "day" : "day");
        EXPECT_EQ(Logged().Contains("is not a positive integer"), !valid);
        // A message left over from one case would satisfy the check of the next.
        Logged().Clear();
    }
}

TEST_F(DayBackgroundControllerTest, TheSunTurnsOnceADayAndTheSkyFollowsTheTimeOfDay) {
    auto* sun = SpawnWith<DailySunController>("DailySunController");
    const engine::Color night{0.0f, 0.2f, 0.4f, 1.0f};
    // A day of 86400 seconds turns the centre by -360 degrees, so 21600 gives -90. Daylight 0 is
    // the night colour and 1 is white; it is not symmetric about noon, with 0.5 at six hours but
    // 2/3 at eighteen.
    struct Case {
        int seconds;
        float angle;
        float daylight;
    };
    for (Case c : {Case{0, 0.0f, 0.0f}, Case{21600, -90.0f, 0.5f}, Case{43200, -180.0f, 1.0f},
                   Case{64800, -270.0f, 2.0f / 3.0f}}) {
        sun->SetSceneData({.center = actor->GetTransform(),
                           .debugSeconds = c.seconds,
                           .white = engine::Color::White(),
                           .night = night,
                           .sky = background});
        RunSeconds(0.05);
        EXPECT_FLOAT_EQ(actor->GetTransform()->LocalRotation(), c.angle) << c.seconds;
        // Blue runs from night's 0.4 to white's 1.0, hence the span of 0.6; at 64800 seconds it is
        // 0.4 + 0.6 * 2/3 = 0.8.
        EXPECT_NEAR(background->GetColor().b, 0.4f + 0.6f * c.daylight, 1e-5f) << c.seconds;
    }
}

}  // namespace
}  // namespace Zentrik
