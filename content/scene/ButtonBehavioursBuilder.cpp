/*
 * Attaches press, reward and animation behaviours to buttons that already exist under a root. The
 * press feel is given to each ButtonOrvex found there, while the other behaviours go to objects
 * that the layout groups name by path. ForEachListed resolves those paths and is shared by Place
 * and by the rewarded variant of the press feel. The widgets must be complete before these methods
 * run, since both children and paths are looked up at the time of the call.
 */
#include "content/scene/ButtonBehavioursBuilder.h"

#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"
#include "game/core/UIShiny.h"
#include "game/screens/ButtonActiveBehaviour.h"
#include "game/screens/ButtonOrvex.h"
#include "game/screens/ButtonPulse.h"
#include "game/screens/ButtonScaleIntervalAnimation.h"
#include "game/screens/RewardButton.h"
#include "game/screens/RewardImage.h"

#include <string>
#include <vector>

namespace content {

// The assets are kept by reference and must outlive the builder, while the button settings are
// copied. A layout without a button entry gives an empty object.
ButtonBehavioursBuilder::ButtonBehavioursBuilder(const SceneAssets& assets)
    : _assets(assets), _layout(assets.Layout().value("button", nlohmann::json::object())) {}

// A group holds one set of settings and a list of paths, so a group with two paths calls `place`
// twice with the same settings. A kind that the layout lacks counts as an empty list and does
// nothing.
void ButtonBehavioursBuilder::ForEachListed(engine::Transform* root, std::string_view kind,
                                            const Placer& place) const {
    for (const nlohmann::json& group : Read(_layout, kind, nlohmann::json::array())) {
        for (const std::string& path : Require<std::vector<std::string>>(group, "paths")) {
            engine::Transform* found = root->Find(path);
            if (found == nullptr) {
                engine::Log::Error(engine::Log::Format("Scene: no button \"{0}\" under \"{1}\" for its {2}",
                                                       path, root->GetGameObject()->Name(), kind));
                continue;
            }
            place(found->GetGameObject(), group);
        }
    }
}

// The button needs a RectTransform, as its size is read without a check. The stripe takes the
// button's full height and becomes its child.
Zentrik::UIShiny* ButtonBehavioursBuilder::AddShine(engine::Transform* button) const {
    const engine::Vector2 size = button->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta();
    const nlohmann::json& shine = Read(_layout, "shine", nlohmann::json::object());
    engine::RectTransform* stripe = WidgetKit::Image({.name = "Shine",
                                                      .parent = button,
                                                      .sprite = "white",
                                                      .size = {Require<float>(shine, "width"), size.y},
                                                      .colour = _assets.Colour("highlight")})
                                        ->GetRectTransform();
    stripe->GetTransform()->SetLocalRotation(Require<float>(shine, "rotation"));
    // The stripe lies over the button, so it must not catch the touches meant for it.
    stripe->GetGameObject()->GetComponent<engine::UIImage>()->SetRaycastTarget(false);
    auto* shiny = button->GetGameObject()->AddComponent<Zentrik::UIShiny>();
    // The sweep is wider than the button by the overshoot: 400 wide with an overshoot of 100 gives
    // 500.
    shiny->SetSceneData({.highlight = stripe, .sweepWidth = size.x + Require<float>(shine, "overshoot")});
    shiny->Reset();
    return shiny;
}

void ButtonBehavioursBuilder::GivePressFeel(engine::Transform* root) const {
    GivePressFeel(root, {});
}

void ButtonBehavioursBuilder::GivePressFeelAndRewards(engine::Transform* root) const {
    Listed rewarded;
    // Resolves the rewarded paths first, so the shared pass below can fill each button's data in
    // one go.
    ForEachListed(root, "rewarded", [&rewarded](engine::GameObject* object, const nlohmann::json& group) {
        rewarded.emplace_back(object, group);
    });
    GivePressFeel(root, rewarded);
}

// Collects a button's settings in a local SceneData and hands it over once at the end. Buttons
// that match no entry in `rewarded` get only the sound and the shifting children.
void ButtonBehavioursBuilder::GivePressFeel(engine::Transform* root, const Listed& rewarded) const {
    const engine::Vector2 offset = RequireVector2(_layout, "pressOffset");
    const auto sound = Require<std::string>(_layout, "clickSound");
    // The flag includes inactive objects, so buttons on hidden screens and popups are covered too.
    for (auto* button : root->GetGameObject()->GetComponentsInChildren<Orvex::UI::ButtonOrvex>(true)) {
        Orvex::UI::ButtonOrvex::SceneData data{.ClickSound = sound};
        engine::Transform* transform = button->GetTransform();
        for (int i = 0; i < transform->ChildCount(); ++i) {
            auto* rect = transform->GetChild(i)->GetGameObject()->GetComponent<engine::RectTransform>();
            // Children without a RectTransform have nothing to offset and are left out.
            if (rect == nullptr) continue;
            Zentrik::RectOffsetObject entry;
            entry.Object = rect;
            entry.Offset = offset;
            data.OffsetObjects.push_back(entry);
        }
        for (const auto& [object, group] : rewarded) {
            // Matching is by object identity, so a listed object under this root that has no
            // ButtonOrvex is never reached here.
            if (object != button->GetGameObject()) continue;
            data.IsRewarded = true;
            // Dimmed while no video is available: the children as built, not the shine added below.
            data.UseChildrenForTransition = Require<bool>(group, "dimChildren");
            for (const Zentrik::RectOffsetObject& child : data.OffsetObjects)
                data.TransitionAffectedObjects.push_back(child.Object->GetGameObject());
            data.EnableShine = true;
            // Added after the child loop has run, so the stripe is neither shifted by a press nor
            // dimmed with the other children.
            data.shine = AddShine(button->GetTransform());
            data.ScaleOffset = Require<float>(group, "scaleOffset");
            data.ScaleIterations = Require<int>(group, "scaleIterations");
            data.ScaleDuration = Require<float>(group, "scaleDuration");
            data.DelayBetweenScaleIterations = Require<float>(group, "delayBetweenScaleIterations");
        }
        button->SetSceneData(data);
    }
}

// Each kind of behaviour is a separate pass over its own list, so one object can be listed under
// several kinds and receive a component from each.
void ButtonBehavioursBuilder::Place(engine::Transform* root) const {
    ForEachListed(root, "rewardButtons", [](engine::GameObject* object, const nlohmann::json& group) {
        object->AddComponent<Zentrik::RewardButton>()->SetSceneData(
            {.scaleCoef = Require<float>(group, "scaleCoef"),
             .enableScale = Require<bool>(group, "enableScale")});
    });
    ForEachListed(root, "rewardImages", [](engine::GameObject* object, const nlohmann::json& group) {
        object->AddComponent<Zentrik::RewardImage>()->SetSceneData(
            {.scaleCoef = Require<float>(group, "scaleCoef"),
             .enableScale = Require<bool>(group, "enableScale"),
             .raycastControll = Require<bool>(group, "raycastControll")});
    });
    ForEachListed(root, "activeBehaviours", [this](engine::GameObject* object, const nlohmann::json& group) {
        const auto image = Read<std::string>(group, "img", "");
        // The image path is relative to the button itself, not to the root. An empty path, or one
        // that finds nothing, leaves `img` null.
        engine::Transform* tinted = image.empty() ? nullptr : object->GetTransform()->Find(image);
        object->AddComponent<Zentrik::ButtonActiveBehaviour>()->SetSceneData(
            {.img = tinted != nullptr ? tinted->GetGameObject()->GetComponent<engine::UIImage>() : nullptr,
             .black = _assets.Colour(Require<std::string>(group, "black"))});
    });
    ForEachListed(root, "pulses", [](engine::GameObject* object, const nlohmann::json& group) {
        object->AddComponent<Zentrik::ButtonPulse>()->SetSceneData(
            {.endValue = Require<float>(group, "endValue"), .duration = Require<float>(group, "duration")});
    });
    ForEachListed(root, "intervalAnimations", [](engine::GameObject* object, const nlohmann::json& group) {
        object->AddComponent<Zentrik::ButtonScaleIntervalAnimation>()->SetSceneData(
            {.upTime = Require<float>(group, "upTime"),
             .downTime = Require<float>(group, "downTime"),
             .interval = Require<float>(group, "interval")});
    });
}

}  // namespace content
