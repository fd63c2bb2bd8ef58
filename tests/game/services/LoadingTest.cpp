/*
 * Tests scene loading and the progress slider by stepping frames by hand. The loader tests hand a
 * scene name and a progress image to a SceneLoader, then check the active scene and the log after
 * a set number of frames. The slider tests first need a service provider whose preloader is shown;
 * progress is then pushed into the preloader and read back from the slider. Object destruction is
 * followed by one frame before its effects are checked.
 */
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/UIImage.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/Preloader.h"
#include "game/services/PreloaderSlider.h"
#include "game/services/SceneLoader.h"
#include "game/services/ServiceProvider.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr const char* kLoadLine = "<color=red> LOAD MAIN SCENE </color>";

class SceneLoaderTest : public engine::test::EngineFixture {
protected:
    // Only "Next" is registered here, so a loader given another name such as "Missing" has nothing
    // to build.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SceneManager::RegisterScene("Next",
                                            [](engine::Scene& scene) { scene.CreateGameObject("Built"); });
    }

    engine::UIImage* Loader(const std::string& sceneName) {
        engine::GameObject* object = Spawn("SceneLoader");
        auto* image = object->AddComponent<engine::UIImage>();
        // Starts full, so the 0 read after the first frame must have been written by the loader.
        image->SetFillAmount(1.0f);
        object->AddComponent<SceneLoader>()->SetSceneData({.sceneName = sceneName, .progress = image});
        return image;
    }

    static std::string ActiveName() { return engine::SceneManager::ActiveScene()->Name(); }
};

TEST_F(SceneLoaderTest, LoadsAfterItsFirstFrameShowsTheLoadAndActivatesOnceBuilt) {
    engine::UIImage* progress = Loader("Next");
    RunFrames(1);  // the load is asked for at the end of this frame; nothing is built yet
    EXPECT_EQ(ActiveName(), "Test");
    EXPECT_EQ(progress->FillAmount(), 0.0f);
    EXPECT_FALSE(Logged().Contains(kLoadLine));

    RunFrames(1);  // built, then allowed at the end of the frame
    EXPECT_EQ(ActiveName(), "Next");
    EXPECT_EQ(Logged().Count(engine::LogLevel::Info, kLoadLine), 1);
    // Three more frames show that the load line is logged once for the switch and not again on
    // each later frame.
    RunFrames(3);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Info, kLoadLine), 1);
}

TEST_F(SceneLoaderTest, ALoaderWithoutASceneNameIsCaughtWhenTheDataIsSet) {
    // Has to exist before SetSceneData runs, so that the failed contract is collected. The text
    // compared below is the condition as written in the code, so rewording that condition changes
    // the expected string.
    const engine::test::AssertCapture contracts;
    SpawnWith<SceneLoader>("SceneLoader")->SetSceneData({});
    EXPECT_EQ(contracts.Failed(), std::vector<std::string>{"!data.sceneName.empty()"});
}

TEST_F(SceneLoaderTest, UnknownSceneStaysWhereItIs) {
    Loader("Missing");
    // A registered scene is active after two frames, so five leave ample time for a wrong switch
    // to show.
    RunFrames(5);
    EXPECT_EQ(ActiveName(), "Test");
    EXPECT_FALSE(Logged().Contains(kLoadLine));
}

// A slider with its PreloaderSlider under a service provider whose preloader is shown.
class PreloaderSliderTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject* services = Spawn("ServiceProvider");
        auto* firebase = services->AddComponent<BaseFirebaseInitializer>();
        firebase->ForceSetInitialized();
        ServiceProvider::SceneData data;
        data.firebaseInitializer = firebase;
        data.analytics = services->AddComponent<AnalyticsProvider>();
        _preloader = Spawn("Preloader", services->GetTransform())->AddComponent<Preloader>();
        data.preloader = _preloader;
        data.utilizePreloaderScene = false;  // no boot routine adding progress of its own
        services->AddComponent<ServiceProvider>(data);
        _preloader->Show();
        _preloader->UpdateProgress();  // Show computes before it activates, so nothing yet
    }

    engine::Slider* AddSlider() {
        engine::GameObject* object = Spawn("PreloaderSlider");
        // The slider goes on first, so it is already on the object when PreloaderSlider is added.
        auto* slider = object->AddComponent<engine::Slider>();
        object->AddComponent<PreloaderSlider>();
        return slider;
    }

    Preloader* _preloader = nullptr;
};

TEST_F(PreloaderSliderTest, StartsAtTheCurrentProgressAndFollowsEveryChange) {
    // The provider's creation already added its boot steps.
    const float atCreation = _preloader->Progress();
    // The bounds leave room for both steps below. Unblocking activation adds a fixed 0.05, and
    // full services progress is worth 0.45, so the bar ends at 0.45 + 0.05 = 0.5 whatever the boot
    // had added before.
    ASSERT_GT(atCreation, 0.0f);
    ASSERT_LT(atCreation, 0.45f);
    engine::Slider* slider = AddSlider();
    EXPECT_FLOAT_EQ(slider->Value(), atCreation);
    _preloader->UnblockSceneActivation();
    EXPECT_FLOAT_EQ(slider->Value(), atCreation + 0.05f);
    _preloader->AddServicesLoadingProgress(1.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(PreloaderSliderTest, LeavesThePreloaderWhenDestroyedAndOutlivesIt) {
    // Counted relative to this value, so listeners other than the slider do not disturb the check.
    const std::size_t before = _preloader->ProgressChanged.Count();
    engine::Slider* slider = AddSlider();
    EXPECT_EQ(_preloader->ProgressChanged.Count(), before + 1);
    engine::Object::Destroy(slider->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(_preloader->ProgressChanged.Count(), before);
    _preloader->AddServicesLoadingProgress(0.5f);  // nothing left to call

    // The other way round: the preloader goes first, the slider keeps its last value.
    slider = AddSlider();
    auto* follower = slider->GetComponent<PreloaderSlider>();
    // Services progress is capped: 0.5 was added above and 1.0 here, yet the bar stands at 0.45.
    // The missing 0.05 belongs to scene activation, which this test does not unblock.
    _preloader->AddServicesLoadingProgress(1.0f);
    engine::Object::Destroy(_preloader->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(follower->Following());
    EXPECT_FLOAT_EQ(slider->Value(), 0.45f);
    // Destroys the slider after its preloader has gone, so its clean-up runs with nothing left to
    // unsubscribe from.
    engine::Object::Destroy(slider->GetGameObject());
    RunFrames(1);
}

}  // namespace
}  // namespace Orvex
