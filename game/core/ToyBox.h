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
    void SetSceneData(SceneData data);

    int Id() const { return _id; }
    // What the card pays: twice the kind's base price.
    int Price() const { return 2 * _price; }
    const std::string& Name() const { return _name; }
    engine::UIImage* ToyIcon() const { return _toyIcon; }
    ToyBoxStatus Status() const { return _toyBoxStatus; }
    // The confetti and reward label of the last opening, while they live.
    engine::GameObject* SpawnedConffety() const { return _spawnedConffety.Get(); }
    engine::GameObject* FloatingMoneyLabel() const { return _floatingMoney.Get(); }

    // The card's button: pays the reward, with confetti, and opens the card for good.
    void OpenNewToy();
    // While the trophy-room tutorial runs: lifts the card above the tutorial's background.
    void TryEnableTutorial();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void StartPulse();
    std::string RewardText() const;

    int _id = 0;
    ToyBoxStatus _toyBoxStatus = ToyBoxStatus::closed;
    int _price = 0;
    std::string _name;
    engine::Button* _boxButton = nullptr;
    engine::UIImage* _toyIcon = nullptr;
    engine::UIImage* _toyShine = nullptr;
    engine::GameObject* _coin = nullptr;
    engine::Prefab _conffety;
    engine::Prefab _floatingMoneyPrefab;
    engine::Text* _toyName = nullptr;
    engine::Text* _toyPrice = nullptr;
    engine::Text* _toyCount = nullptr;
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
