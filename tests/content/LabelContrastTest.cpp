#include "content/GameScene.h"

#include "content/art/BuildSpriteAtlas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/WidgetRenderPass.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/internal/WidgetDrawList.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/core/UpgradeController.h"
#include "game/screens/FinishUI.h"
#include "game/screens/FollowUs.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/RateMe.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/RewardWheel.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/SettingsUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/TutorialUI.h"
#include "game/screens/UIController.h"
#include "game/services/StorageModule.h"
#include "platform/testing/MemoryStores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content {
namespace {

// WCAG 2 relative luminance of an sRGB colour with channels in [0, 1].
double Luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Channel(uint8_t value) {
    return value / 255.0;
}

double LuminanceOf(engine::Pixel pixel) {
    return Luminance(Channel(pixel.r), Channel(pixel.g), Channel(pixel.b));
}

double ContrastRatio(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

// WCAG AA for ordinary text.
constexpr double kMinimumContrast = 4.5;
// Share of a label's background that may fall short: the anti-aliased rims of the shapes behind it.
constexpr double kRimShare = 0.02;

// Whether `point` lies inside the four-cornered shape (corners in order around it): a turned label's
// rect, not the box around it.
bool Inside(const std::array<engine::Vector2, 4>& corners, engine::Vector2 point) {
    bool below = false;
    bool above = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2 from = corners[i];
        const engine::Vector2 to = corners[(i + 1) % corners.size()];
        const float side = (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
        below = below || side < 0.0f;
        above = above || side > 0.0f;
    }
    return !(below && above);
}

struct LabelReading {
    std::string path;
    double contrast = 0.0;  // reached by all but kRimShare of the background
};

std::string PathOf(const engine::GameObject* object) {
    std::string path = object->Name();
    for (engine::Transform* up = object->GetTransform()->Parent(); up != nullptr; up = up->Parent())
        path = up->GetGameObject()->Name() + "/" + path;
    return path;
}

// Every label of the built game scene drawn offscreen at the default window size, read from the
// rendered frame: a label's rect comes from the widget tree, what lies behind it from the same frame
// drawn without labels, and the glyphs are the pixels the labels change.
class LabelContrastTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _stores.emplace();
        Orvex::StorageModule::Initialize();
        engine::WidgetRenderPass::Install();
        engine::SpriteAtlas::SetMain(Atlas());
        _game = engine::SceneManager::CreateScene(std::string(GameScene::kName));
        GameScene::Build(*_game);
        _renderer = engine::SdlRenderer::CreateOffscreen(540, 960);
        ASSERT_NE(_renderer, nullptr);
        ASSERT_TRUE(_renderer->Fonts().IsLoaded()) << "install fonts-dejavu-core";
    }

    void TearDown() override {
        _renderer.reset();
        engine::TextureLibrary::Clear();
        engine::SpriteAtlas::SetMain(nullptr);
        engine::WidgetRenderPass::Uninstall();
        EngineFixture::TearDown();
        _stores.reset();
    }

    static std::shared_ptr<engine::SpriteAtlas> Atlas() {
        static const std::shared_ptr<engine::SpriteAtlas> atlas =
            std::make_shared<engine::SpriteAtlas>(BuildSpriteAtlas());
        return atlas;
    }

public:
    engine::GameObject* Named(const std::string& name) const {
        for (engine::GameObject* object : _game->AllObjects()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }
    void Click(const std::string& name) const {
        Named(name)->GetComponent<engine::Button>()->OnClick().Invoke();
    }

protected:
    // The labels drawn in this frame that no later picture of half opacity or more covers (a panel,
    // a modal shade): what lies under a shade is not meant to be read until it lifts.
    static std::vector<engine::Text*> ShownLabels() {
        std::vector<engine::internal::WidgetDrawItem> items;
        engine::internal::WidgetDrawList::Collect(items);
        std::vector<engine::Text*> labels;
        for (size_t i = 0; i < items.size(); ++i) {
            auto* text = dynamic_cast<engine::Text*>(items[i].graphic);
            if (text == nullptr || text->PlainText().empty() || IsInactiveControl(*text)) continue;
            const engine::Rect rect = text->GetRectTransform()->ScreenRect();
            const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
            bool covered = false;
            for (size_t j = i + 1; j < items.size() && !covered; ++j) {
                const auto* picture = dynamic_cast<const engine::UIImage*>(items[j].graphic);
                covered = picture != nullptr && picture->GetColor().a * items[j].groupAlpha >= 0.5f &&
                          picture->GetRectTransform()->ScreenRect().Contains(centre);
            }
            if (!covered) labels.push_back(text);
        }
        return labels;
    }

    // The text of a button that cannot be pressed (an upgrade not yet affordable) need not stand out.
    static bool IsInactiveControl(const engine::Text& label) {
        for (engine::Transform* up = label.GetTransform(); up != nullptr; up = up->Parent()) {
            if (const auto* button = up->GetGameObject()->GetComponent<engine::Button>())
                return !button->IsInteractable();
        }
        return false;
    }

    engine::Image Frame() {
        _renderer->RenderFrame();
        return _renderer->ReadPixels();
    }

    // The labels seen in the current frame with their contrast.
    std::vector<LabelReading> Readings() {
        const engine::Image drawn = Frame();
        const std::vector<engine::Text*> labels = ShownLabels();
        for (engine::Text* label : labels) label->SetEnabled(false);
        const engine::Image behind = Frame();
        for (engine::Text* label : labels) label->SetEnabled(true);

        std::vector<LabelReading> readings;
        for (engine::Text* label : labels) {
            std::optional<double> contrast = ContrastOf(*label, drawn, behind);
            if (contrast) readings.push_back({PathOf(label->GetGameObject()), *contrast});
        }
        return readings;
    }

    // None when no glyph of the label reaches the frame (off screen).
    static std::optional<double> ContrastOf(const engine::Text& label, const engine::Image& drawn,
                                            const engine::Image& behind) {
        const engine::Rect rect = label.GetRectTransform()->ScreenRect();
        const std::array<engine::Vector2, 4> corners = label.GetRectTransform()->ScreenCorners();
        const int left = std::max(0, static_cast<int>(std::floor(rect.x)));
        const int top = std::max(0, static_cast<int>(std::floor(rect.y)));
        const int right = std::min(drawn.Width(), static_cast<int>(std::ceil(rect.x + rect.width)));
        const int bottom = std::min(drawn.Height(), static_cast<int>(std::ceil(rect.y + rect.height)));
        const engine::Color colour = label.GetColor();
        const double alpha = colour.a * engine::CanvasGroup::AlphaAt(label.GetGameObject());
        int glyphs = 0;
        std::vector<double> contrasts;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (!Inside(corners, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) continue;
                const engine::Pixel back = behind.At(x, y);
                if (!(drawn.At(x, y) == back)) {
                    ++glyphs;
                    continue;
                }
                // The label's colour laid over this pixel of its background.
                const double text = Luminance(colour.r * alpha + Channel(back.r) * (1 - alpha),
                                              colour.g * alpha + Channel(back.g) * (1 - alpha),
                                              colour.b * alpha + Channel(back.b) * (1 - alpha));
                contrasts.push_back(ContrastRatio(text, LuminanceOf(back)));
            }
        }
        if (glyphs == 0 || contrasts.empty()) return std::nullopt;
        const auto rim = static_cast<std::ptrdiff_t>(kRimShare * static_cast<double>(contrasts.size()));
        std::nth_element(contrasts.begin(), contrasts.begin() + rim, contrasts.end());
        return contrasts[static_cast<size_t>(rim)];
    }

    void ExpectReadable(const std::string& screen) {
        const std::vector<LabelReading> readings = Readings();
        EXPECT_FALSE(readings.empty()) << screen;
        for (const LabelReading& reading : readings) {
            EXPECT_GE(reading.contrast, kMinimumContrast) << screen << ": " << reading.path;
        }
    }

    engine::Scene* _game = nullptr;
    std::unique_ptr<engine::SdlRenderer> _renderer;

private:
    std::optional<platform::test::MemoryStores> _stores;
};

// Each screen as a player meets it, shown from the main screen of a first start.
struct ScreenCase {
    const char* name;
    std::function<void(LabelContrastTest&)> show;
};

Zentrik::UIController* UI() {
    return Zentrik::Core::UI();
}

TEST_F(LabelContrastTest, EveryLabelOfEveryScreenStandsOutFromWhatLiesBehindIt) {
    RunSeconds(1.5);
    ExpectReadable("daily bonus");
    Click("CollectButton");
    RunSeconds(1.0);
    ExpectReadable("daily bonus claimed");
    Click("ContinueButton");
    RunSeconds(1.0);
    ExpectReadable("main screen");

    const ScreenCase screens[] = {
        {"score", [](LabelContrastTest&) { UI()->ScoreScreen()->Show(); }},
        {"first-drop tutorial",
         [](LabelContrastTest&) {
             UI()->ScoreScreen()->Show();
             UI()->TutorialUi()->Show();
         }},
        {"finish",
         [](LabelContrastTest&) {
             Zentrik::SessionController::Instance()->SetSessionCounter(2);
             Zentrik::MoneyController::SetSessionMoney(25);
             UI()->FinishScreen()->Show();
         }},
        {"offline", [](LabelContrastTest&) { UI()->OfflineScreen()->Show(); }},
        {"trophy room",
         [](LabelContrastTest&) {
             // A new card, an opened one and closed ones.
             Orvex::StorageModule::SetValue<int>("toy_status0", 1);
             Orvex::StorageModule::SetValue<int>("toy_status1", 2);
             UI()->TrophyScreen()->Show();
         }},
        {"settings", [](LabelContrastTest& test) { test.Click("SettingsButton"); }},
        {"rate us", [](LabelContrastTest&) { UI()->MainScreen()->ShowRate(true); }},
        // Last: the wheel closes only through its take button.
        {"reward wheel",
         [](LabelContrastTest& test) {
             test.Named("RewardWheel")->GetComponent<Zentrik::RewardWheel>()->Run([](int) {});
         }},
    };
    for (const ScreenCase& screen : screens) {
        UI()->MainScreen()->Show();
        RunSeconds(1.0);
        screen.show(*this);
        RunSeconds(1.0);
        ExpectReadable(screen.name);
        UI()->TutorialUi()->Hide();
        Named("SettingsUI")->GetComponent<Zentrik::SettingsUI>()->Hide();
        UI()->MainScreen()->ShowRate(false);
    }
}

TEST_F(LabelContrastTest, TheCallToPlayStaysReadableThroughoutItsPulse) {
    RunSeconds(1.5);
    Click("ContinueButton");
    RunSeconds(1.0);
    // The pulse fades out over 1.3 s and back.
    for (int step = 0; step < 14; ++step) {
        RunSeconds(0.2);
        ExpectReadable("main screen at " + std::to_string(step * 200) + " ms");
    }
}

}  // namespace
}  // namespace content
