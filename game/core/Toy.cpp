/*
 * Runs one toy through a session: it is placed with a random speed, start and type, walks to and
 * fro, and reacts when an object tagged Claw touches its trigger. Update and the trigger act only
 * while _toyStatus is moving. A bad toy resets itself and offers the revive screen; any other
 * hangs on the claw and adds its price to the session money, and can then be dropped, which takes
 * the price back, or collected, which records it in storage. Reset has to run between two
 * placements, because Place multiplies the price it finds.
 */
#include "game/core/Toy.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/core/Claw.h"
#include "game/core/CollectionExtension.h"
#include "game/core/Core.h"
#include "game/core/FloatingMoney.h"
#include "game/core/MoneyController.h"
#include "game/core/PlayEffect.h"
#include "game/core/ToyController.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/Haptics.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>

namespace Zentrik {

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void Toy::SetSceneData(SceneData data) {
    ENGINE_ASSERT(data.looks != nullptr);
    ENGINE_ASSERT(data.spriteRenderer != nullptr);
    ENGINE_ASSERT(data.shadowRenderer != nullptr);
    ENGINE_ASSERT(data.joint2D != nullptr);
    ENGINE_ASSERT(data.rigidbody2D != nullptr);
    ENGINE_ASSERT(data.boxCollider2D != nullptr);
    _price = data.defaultPrice;
    _scene = std::move(data);
}

// Undoes what a catch, drop or collection changed but leaves the parent alone, so the zeroed local
// position is relative to whichever parent the toy has at the time. The walking direction also
// stays, and the next session starts with it.
void Toy::Reset() {
    _scene.boxCollider2D->SetEnabled(true);
    _scene.boxCollider2D->SetIsTrigger(true);
    engine::Transform* transform = GetTransform();
    transform->SetLocalRotation(0.0f);
    transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform->SetLocalScale(engine::Vector3::One());
    _scene.joint2D->SetConnectedBody(nullptr);
    _scene.spriteRenderer->SetSortingOrder(0);
    _price = _scene.defaultPrice;
    _scene.spriteRenderer->SetSprite(_scene.looks->defaultSprite);
    _scene.shadowRenderer->SetSprite(_scene.looks->defaultSprite);
    _toyStatus = ToyStatus::waiting;
    _toyType = ToyType::common;
    _scene.rigidbody2D->SetIsKinematic(true);
    HideEffect(_goodCoins);
    HideEffect(_badCoins);
    GetGameObject()->SetActive(false);
}

void Toy::InitToy(float xPos) {
    Place(DrawPlacement(xPos, *_scene.looks));
}

Toy::Placement Toy::DrawPlacement(float xPos, const Looks& looks) {
    Placement placement{.xScreeBorder = xPos};
    placement.speed = engine::Random::Range(1.0f, 5.0f);
    placement.x = engine::Random::Range(-xPos, xPos);
    Claw* claw = Core::Calw();
    placement.golden = claw != nullptr && claw->IsGolden();
    ToyController* toys = Core::Toys();
    // Until the first drop reaches the bottom every toy is common, so the tutorial session is calm.
    if (Orvex::StorageModule::GetValue<bool>("tutorial_time", true) || toys == nullptr) return placement;
    // Two rolls decide the type. With a special chance of 20 and a bad chance of 25, a first roll
    // under 0.2 makes the toy special and a second under 0.25 makes it bad, so about 5 percent are
    // bad and 15 percent good.
    if (engine::Random::Value() >= toys->SpecialToySpawnChance() / 100.0f) return placement;
    placement.type =
        engine::Random::Value() >= toys->BadToySpawnChance() / 100.0f ? ToyType::good : ToyType::bad;
    const std::vector<engine::InternedString>& sprites =
        placement.type == ToyType::good ? looks.goodSprites : looks.badSprites;
    if (!sprites.empty()) placement.look = static_cast<int>(CollectionExtension::RandomIndex(sprites.size()));
    return placement;
}

void Toy::Place(const Placement& placement) {
    _xScreeBorder = placement.xScreeBorder;
    _speed = placement.speed;
    engine::Transform* transform = GetTransform();
    engine::Vector3 position = transform->Position();
    transform->SetPosition({placement.x, position.y, position.z});
    _toyType = placement.type;
    // The type has to be stored before this, since ChangeToyPrice reads it. Bad toys are skipped
    // because catching one pays nothing.
    if (_toyType != ToyType::bad) ChangeToyPrice(placement.golden);
    if (_toyType != ToyType::common) {
        PrepareParticles(_toyType);
        const std::vector<engine::InternedString>& sprites =
            _toyType == ToyType::good ? _scene.looks->goodSprites : _scene.looks->badSprites;
        if (placement.look >= 0 && static_cast<size_t>(placement.look) < sprites.size()) {
            const engine::InternedString& look = sprites[static_cast<size_t>(placement.look)];
            _scene.spriteRenderer->SetSprite(look);
            _scene.shadowRenderer->SetSprite(look);
        }
    }
    _toyStatus = ToyStatus::moving;
}

// The doublings stack on the current price: from 10, a good toy is worth 20, a common one under a
// golden claw 20, and a good one under a golden claw 40.
void Toy::ChangeToyPrice(bool golden) {
    if (_toyType == ToyType::good) _price *= 2;
    if (golden) _price *= 2;
}

// The effect is built on first use as a child of the toy, so it travels along, and is then kept
// and only switched on and off. Without a template nothing is shown.
void Toy::PrepareParticles(ToyType type) {
    engine::Ref<engine::GameObject>& effect = type == ToyType::bad ? _badCoins : _goodCoins;
    const engine::Prefab& prefab =
        type == ToyType::bad ? _scene.looks->badParticles : _scene.looks->goodParticles;
    if (!effect && prefab) {
        engine::GameObject* made = prefab.Instantiate(GetTransform());
        if (made != nullptr) {
            made->GetTransform()->SetLocalRotation(0.0f);  // -90 about X: flat in a 2D world
            made->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        effect = made;
    }
    if (effect) effect->SetActive(true);
}

void Toy::HideEffect(const engine::Ref<engine::GameObject>& effect) {
    if (effect) effect->SetActive(false);
}

void Toy::Update() {
    if (_toyStatus != ToyStatus::moving) return;
    // Deriving the position through the parents is a call. Apart from it, the walk makes none that
    // needs a stack frame.
    if (!GetTransform()->PositionIsKept()) [[unlikely]]
        return WalkFromDerivedPosition();
    Walk(GetTransform(), _scene.spriteRenderer, _xScreeBorder, _speed, _switcher);
}

void Toy::WalkFromDerivedPosition() {
    Walk(GetTransform(), _scene.spriteRenderer, _xScreeBorder, _speed, _switcher);
}

// The bound comes in negative: -3 gives a border of 3. At x = 3.1 the toy turns towards -X, keeps
// that heading while x lies between the borders, and turns back once x is below -3. The checks
// come before the step, so a toy can pass a border by up to one frame's step.
void Toy::Walk(engine::Transform* transform, engine::SpriteRenderer* sprite, float xScreeBorder, float speed,
               bool& switcher) {
    const float border = -xScreeBorder;
    const float x = transform->Position().x;
    bool heading = switcher;
    if (x > border) heading = true;
    bool towardsMinus = false;
    if (x < -border) {
        heading = false;
    } else {
        towardsMinus = heading;
    }
    switcher = heading;
    if (sprite != nullptr) sprite->SetFlipX(towardsMinus);
    const float step = speed * engine::Time::DeltaTime();
    // The sign bit flipped rather than -step chosen by a branch, the same bits: the toys turn at
    // their own times, so a branch on the direction would be mispredicted for every other toy.
    const uint32_t sign = uint32_t{towardsMinus} << 31;
    transform->Translate({std::bit_cast<float>(std::bit_cast<uint32_t>(step) ^ sign), 0.0f, 0.0f});
}

void Toy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->GetGameObject()->CompareTag("Claw")) return;
    // A toy already caught or dropping ignores further contact, so its price is not counted twice.
    if (_toyStatus != ToyStatus::moving) return;
    if (_toyType == ToyType::bad) {
        CatchBad();
    } else {
        Catch(other);
    }
}

void Toy::CatchBad() {
    PlayEffect("collect_bad");
    platform::Haptics::Play(platform::HapticType::Failure);
    if (Claw* claw = Core::Calw())
        engine::TransformTweens::PunchPosition(claw->GetTransform(), {1, 0, 0}, 0.2f, 15, 1);
    _toyStatus = ToyStatus::catched;
    // This puts the status back to waiting at once, so a bad toy is hidden without joining the
    // caught toys or touching the session money.
    Reset();
    if (UIController* ui = Core::UI()) {
        if (ReviveUI* revive = ui->ReviveScreen()) revive->TryShow();
    }
}

void Toy::Catch(engine::Collider2D* clawCollider) {
    ToyController* toys = Core::Toys();
    _toyStatus = ToyStatus::catched;
    engine::Transform* transform = GetTransform();
    transform->SetParent(clawCollider->GetTransform()->Parent());
    transform->SetPosition(clawCollider->GetTransform()->Position());
    Claw* claw = Core::Calw();
    if (claw != nullptr) _scene.joint2D->SetConnectedBody(claw->Rigidbody2D());
    if (toys != nullptr) toys->CaughtToys().push_back(this);
    if (Core* core = Core::Instance()) core->AddMonster();
    if (toys != nullptr) {
        // The list already holds this toy, so the first one caught gets order 1 and later ones get
        // higher orders.
        _scene.spriteRenderer->SetSortingOrder(static_cast<int>(toys->CaughtToys().size()));
    }
    _scene.rigidbody2D->SetIsKinematic(false);
    _scene.rigidbody2D->SetAngularDrag(1.0f);
    MoneyController::AddSessionMoney(_price);
    if (toys != nullptr) toys->DecreaseCaughtToys();
    _scene.boxCollider2D->SetEnabled(false);
    platform::Haptics::Play(platform::HapticType::Selection);
    if (GetGameObject()->Name() == "Toy_175(Clone)") {
        engine::Log::Debug(engine::Log::Format("{0} caught by {1}", GetGameObject()->Name(),
                                               clawCollider->GetGameObject()->Name()),
                           this);
        if (Core* core = Core::Instance()) core->AddSanta();
    }
    if (_toyType == ToyType::good) {
        PlayEffect("collect_good");
        // The flag is shared by all toys, so the first good toy to set it keeps its coin effect
        // and later ones have theirs hidden until the flag is cleared.
        if (toys != nullptr && toys->HaveGoodCaughtToy()) {
            HideEffect(_goodCoins);
        } else if (toys != nullptr) {
            toys->SetHaveGoodCaughtToy(true);
        }
    } else {
        PlayEffect("collect_common");
    }
    // The label splits off the golden doubling that the price already holds: a price of 40 shows
    // as 2x20, while the session money above got the full 40.
    int amount = _price;
    std::string prefix;
    engine::Color colour = kWhite;
    if (claw != nullptr && claw->IsGolden()) {
        amount = _price / 2;
        prefix = "2x";
        colour = kYellow;
    }
    if (_toyType == ToyType::good) colour = kYellow;
    ShowLabel(transform->Position(), prefix + std::to_string(amount), colour, 2.0f);
}

void Toy::ShowLabel(engine::Vector3 position, const std::string& text, engine::Color colour, float aliveTime,
                    std::optional<float> scale) {
    engine::GameObject* label = _scene.looks->floatingMoney.Instantiate(nullptr);
    if (label == nullptr) return;
    label->GetTransform()->SetPosition(position);
    if (scale) label->GetTransform()->SetLocalScale({*scale, *scale, *scale});
    if (auto* money = label->GetComponent<FloatingMoney>()) {
        money->Init(text, aliveTime, colour);
    } else {
        engine::Log::Error("Toy: the coin label template carries no FloatingMoney", this);
    }
}

void Toy::DropToy() {
    StartRoutine(DropToyRoutine());
}

// Lets go of the claw, throws the toy up and sideways, and resets it after two seconds. The status
// stays dropping meanwhile, which stops the walk and further catches.
engine::Routine Toy::DropToyRoutine() {
    _toyStatus = ToyStatus::dropping;
    _scene.boxCollider2D->SetEnabled(true);
    _scene.boxCollider2D->SetIsTrigger(false);
    GetTransform()->SetParent(nullptr);
    _scene.joint2D->SetEnabled(false);
    _scene.joint2D->SetConnectedBody(nullptr);
    _scene.rigidbody2D->SetIsKinematic(false);
    _scene.rigidbody2D->AddForce({engine::Random::Range(-7.0f, 7.0f), engine::Random::Range(3.0f, 7.0f)});
    int angle =
        engine::Random::Value() > 0.5f ? engine::Random::Range(40, 180) : engine::Random::Range(-180, -40);
    engine::Rigidbody2D* body = _scene.rigidbody2D;
    engine::Tween::To([body] { return body->Rotation(); },
                      [body](float degrees) { body->MoveRotation(degrees); }, static_cast<float>(angle), 1.0f)
        .SetTarget(body);
    // Cancels what Catch added, provided the price has not been changed since. It has to come
    // before Reset, which restores the base price.
    MoneyController::AddSessionMoney(-_price);
    engine::Vector3 offset{engine::Random::Range(-1.5f, 1.5f), engine::Random::Range(-1.5f, 1.5f), 0.0f};
    ShowLabel(GetTransform()->Position() + offset, "-" + std::to_string(_price), kRed, 2.0f);
    // Longer than the one-second turn, which would otherwise go on rotating the body after Reset
    // has set it upright.
    co_await engine::WaitForSeconds(2.0f);
    // Reset does not enable the joint, and the next catch needs it.
    _scene.joint2D->SetEnabled(true);
    Reset();
}

void Toy::CollectToyEffect() {
    GetGameObject()->SetActive(true);
    HideEffect(_goodCoins);
    StartRoutine(CollectToyRoutine());
}

// The speed-up f divides each duration: at 2 the rise takes 0.05 s, the label stays 0.25 s and the
// shrink takes 0.025 s. It must not be zero. The toy ends at scale zero, and Reset gives it its
// size back.
engine::Routine Toy::CollectToyRoutine() {
    ToyController* toys = Core::Toys();
    const float f = toys != nullptr ? toys->CollectingSpeedUp() : 1.0f;
    _scene.rigidbody2D->SetIsKinematic(true);
    _scene.joint2D->SetConnectedBody(nullptr);
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition({0.0f, 0.0f, 40.0f});
    transform->SetLocalScale({1.5f, 1.5f, 1.5f});
    transform->SetRotation(0.0f);
    engine::Tween rise = engine::TransformTweens::MoveY(transform, transform->Position().y + 1.5f, 0.1f / f);
    rise.SetEase(engine::Ease::OutExpo);
    engine::Vector3 labelAt{engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(5.0f, 7.0f), 40.0f};
    ShowLabel(labelAt, std::to_string(_price), kWhite, 0.5f / f, 2.0f);
    PlayEffect("collect_money");
    // Recorded before the first wait, so the collection is updated even if the animation is cut
    // short.
    OpenNewToy();
    co_await engine::WaitForSeconds(rise.Duration());
    engine::Tween shrink = engine::TransformTweens::Scale(transform, 0.0f, 0.05f / f);
    co_await engine::WaitForSeconds(shrink.Duration());
}

// Each common toy adds to its kind's count; the rest happens once per kind. For id 7, the first
// collection stores toy_count7 = 1 and toy_status7 = 1 and raises both totals; the second makes
// the count 2 and returns at the status check. Good and bad toys leave no record.
void Toy::OpenNewToy() {
    if (_toyType != ToyType::common) return;
    using Orvex::StorageModule;
    const std::string id = std::to_string(_scene.id);
    StorageModule::SetValue<int>("toy_count" + id, StorageModule::GetValue<int>("toy_count" + id, 0) + 1);
    if (StorageModule::GetValue<int>("toy_status" + id, 0) != 0) return;
    StorageModule::SetValue<int>("new_toys_count", StorageModule::GetValue<int>("new_toys_count", 0) + 1);
    StorageModule::SetValue<int>("toy_status" + id, 1);
    int opened = StorageModule::GetValue<int>("opened_toys", 0) + 1;
    StorageModule::SetValue<int>("opened_toys", opened);
    if (auto* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("unique_collected_toys", "toys", opened);
}

}  // namespace Zentrik
