/*
 * Moves a collectible with the toys' walking code until the claw's trigger touches it, then stores
 * a flag under a key built from the item name, hides the object, reports the catch and shows a
 * label. A stored flag of 1 hides the object again on later starts.
 */
#include "game/core/ChristmasItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "game/audio/AudioController.h"
#include "game/core/FloatingMoney.h"
#include "game/core/Toy.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"

namespace Zentrik {

void ChristmasItem::SetSceneData(SceneData data) {
    ENGINE_ASSERT(static_cast<bool>(data.floatingMoney));
    _scene = std::move(data);
    // Scene data arrives after creation, so the device's record is checked again under the real name.
    if (Orvex::StorageModule::GetValue<int>(CollectedKey(), 0) == 1) GetGameObject()->SetActive(false);
}

void ChristmasItem::Awake() {
    // Before scene data arrives the item name is empty, so this check reads the key without a
    // name; SetSceneData repeats it.
    if (Orvex::StorageModule::GetValue<int>(CollectedKey(), 0) == 1) GetGameObject()->SetActive(false);
    _speed = engine::Random::Range(1.0f, 5.0f);
}

void ChristmasItem::Update() {
    Toy::Walk(GetTransform(), GetComponent<engine::SpriteRenderer>(), _scene.xScreeBorder, _speed, _switcher);
}

void ChristmasItem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->GetGameObject()->CompareTag("Claw")) return;
    // The flag is stored first, so the catch is kept whether or not analytics or the label is
    // available.
    Orvex::StorageModule::SetValue<int>(CollectedKey(), 1);
    GetGameObject()->SetActive(false);
    engine::Log::Debug(engine::Log::Format("ChristmasItem: {0} collected", _scene.itemName), this);
    if (auto* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEventToTenjin("collect_christmas_" + _scene.itemName);
    Quillmoss::Audio::AudioController::PlaySound("collect_common", Quillmoss::Audio::StreamGroup::FX, 1.0f,
                                                 false);
    if (engine::GameObject* label = _scene.floatingMoney.Instantiate(nullptr)) {
        // The label is created without a parent and takes over the item's position, so hiding the
        // item does not hide it.
        label->GetTransform()->SetPosition(GetTransform()->Position());
        if (auto* money = label->GetComponent<FloatingMoney>()) money->Init("", 2.0f, engine::Color::White());
    }
}

}  // namespace Zentrik
