#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Prefab.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Text;
class UIImage;
}  // namespace engine

namespace Zentrik {

// One trophy-room card per kind of toy: a silhouette until a common toy of the kind is collected,
// then a new card with a pulsing coin that pays twice the kind's price once when tapped.
class ToyBox : public engine::Component {
public:
    enum class ToyBoxStatus : int32_t { closed = 0, newOne = 1, opened = 2 };

    // Sorting the trophy-room tutorial gives a highlighted card.
    static constexpr int kTutorialSortingOrder = 5;

    struct SceneData {
        int id = 0;
        int price = 0;
        std::string name;
        engine::Button* boxButton = nullptr;
        engine::UIImage* toyIcon = nullptr;
        engine::UIImage* toyShine = nullptr;
        engine::GameObject* coin = nullptr;
        engine::Prefab conffety;             // the confetti burst
        engine::Prefab floatingMoneyPrefab;  // builds an object carrying a FloatingMoney
        engine::Text* toyName = nullptr;
        engine::Text* toyPrice = nullptr;
        engine::Text* toyCount = nullptr;
    };
    // Every widget and both templates must be set; the card's button opens it from then on.
    void SetSceneData(SceneData data);

    int Id() const { return _scene.id; }
    // What the card pays: twice the kind's base price.
    int Price() const { return 2 * _scene.price; }
    const std::string& Name() const { return _scene.name; }
    engine::UIImage* ToyIcon() const { return _scene.toyIcon; }
    ToyBoxStatus Status() const { return _toyBoxStatus; }
    // The stored status, read afresh: Status() follows the store only from the card's next enable.
    ToyBoxStatus StoredStatus() const;
    // The confetti and reward label of the last opening, while they live.
    engine::GameObject* SpawnedConffety() const { return _spawnedConffety.Get(); }
    engine::GameObject* FloatingMoneyLabel() const { return _floatingMoney.Get(); }

    // The card's button: pays the reward, with confetti, and opens the card for good.
    void OpenNewToy();
    // While the trophy-room tutorial runs: lifts the card above the tutorial's background.
    void TryEnableTutorial();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void StartPulse();
    std::string RewardText() const;

    SceneData _scene;
    ToyBoxStatus _toyBoxStatus = ToyBoxStatus::closed;
    engine::Ref<engine::GameObject> _floatingMoney;
    engine::Ref<engine::GameObject> _spawnedConffety;
    engine::Tween _coinScale;
    engine::Tween _shineScale;
    engine::Tween _shineFade;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Subscription _click;
};

}  // namespace Zentrik
