#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "game/core/ToyTemplate.h"
#include "game/ui/BindingValue.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentrik {

class Toy;

// The toy registry: the templates, the toys caught in this session, how many are still to catch,
// the spawn chances from the remote configuration, the collection at the top and the drop table.
class ToyController : public engine::Component {
public:
    // Remote keys of the chances, and the built-in chances used until a remote value is read.
    static constexpr const char* kSpecialChanceKey = "SpecialToySpawnChance";
    static constexpr const char* kBadChanceKey = "BadToySpawnChance";
    static constexpr float kDefaultSpecialChance = 20.0f;
    static constexpr float kDefaultBadChance = 30.0f;

    struct SceneData {
        std::vector<ToyTemplatePtr> toysPrefabs;  // every toy template
    };
    // No template may be null.
    void SetSceneData(SceneData data);

    // Fired with true when the last needed toy is caught.
    engine::Event<bool> AllToysCaught;

    // Toys caught in this session, in catch order; valid while the scene lives.
    std::vector<Toy*>& CaughtToys() { return _caughtToys; }
    // Toys still to catch; made by Init.
    Orvex::BindingInt& NeedToCaught() { return *_needToCaught; }
    bool HaveGoodCaughtToy() const { return _haveGoodCaughtToy; }
    void SetHaveGoodCaughtToy(bool value) { _haveGoodCaughtToy = value; }
    // Speed factor of the collection at the top (the score screen's tap multiplies it by 4).
    float CollectingSpeedUp() const { return _collectingSpeedUp; }
    void SetCollectingSpeedUp(float value) { _collectingSpeedUp = value; }
    // Percent of toys that are special, and percent of those that are bad.
    float SpecialToySpawnChance() const { return _specialToySpawnChance; }
    void SetSpecialToySpawnChance(float percent) { _specialToySpawnChance = percent; }
    float BadToySpawnChance() const { return _badToySpawnChance; }
    void SetBadToySpawnChance(float percent) { _badToySpawnChance = percent; }
    const std::vector<ToyTemplatePtr>& ToysPrefabs() const { return _scene.toysPrefabs; }

    // A fresh NeedToCaught, then the chances are read (again once the remote fetch completes).
    void Init();
    // Every template whose depth range holds `depth`, in template order.
    std::vector<ToyTemplatePtr> GetToysWithDepth(int depth) const;
    // Four templates drawn uniformly from all of them, repeats allowed (empty without templates).
    std::vector<ToyTemplatePtr> GetRandomToyList() const;
    std::vector<ToyTemplatePtr> GetAdditionalToysWithDepth(int depth) const {
        return GetToysWithDepth(depth);
    }
    // Places the toys of every block for a new session.
    void ActivateRandomToys();
    // Every toy of every block back in its block, hidden.
    void ResetAllAssignendToys();
    // NeedToCaught = the toy-count upgrade's value.
    void InitNeedToCaught();
    // One more toy caught: at zero the claw stops catching and AllToysCaught(true) fires.
    void DecreaseCaughtToys();
    // How many of the caught toys a refused revive drops.
    int DropToysCount() const;
    static int DropToysCount(int caught);
    void CollectToys();
    // The collection at the top: every caught toy shown in turn, then the session finishes.
    engine::Routine CollectAllToysCr();
    // A remote chance text as a percentage: a decimal number, clamped to [0, 100]; anything else
    // is logged as a warning and gives `fallback`.
    static float ParseChance(const std::string& key, const std::string& text, float fallback);

    void OnDestroy() override;

private:
    void ReadChances();

    SceneData _scene;
    std::vector<Toy*> _caughtToys;
    std::unique_ptr<Orvex::BindingInt> _needToCaught = std::make_unique<Orvex::BindingInt>();
    bool _haveGoodCaughtToy = false;
    float _collectingSpeedUp = 1.0f;
    float _specialToySpawnChance = kDefaultSpecialChance;
    float _badToySpawnChance = kDefaultBadChance;
    engine::Subscription _fetchComplete;
};

}  // namespace Zentrik
