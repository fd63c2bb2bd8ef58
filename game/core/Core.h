#pragma once

#include "engine/runtime/Routine.h"
#include "game/ui/MonoSingleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Zentrik {

class BlockController;
class Claw;
class DailyBonus;
class NotificationController;
class ToyController;
class ToyMachineLight;
class UIController;
class UpgradeController;

// The root of the game scene: brings the game components up one per frame, turns the claw's height
// into depth every physics step, keeps the lifetime catch counters and their milestones, and lets
// the game core reach its siblings.
class Core : public Orvex::MonoSingleton<Core> {
public:
    // Scene references; they live exactly as long as the scene. Tests that drive only part of the
    // core leave some out: a step whose reference is null is skipped.
    struct SceneData {
        Claw* claw = nullptr;
        BlockController* blocks = nullptr;
        ToyController* toys = nullptr;
        UpgradeController* upgrades = nullptr;
        UIController* ui = nullptr;
        NotificationController* notification = nullptr;
        ToyMachineLight* toyMachine = nullptr;
        DailyBonus* dailyBonus = nullptr;
        engine::Text* monsterCounter = nullptr;
    };

    Core();
    void SetSceneData(const SceneData& data);

    // The registered Core's components; null while no Core is registered.
    static UpgradeController* Upgrades();
    static ToyController* Toys();
    static BlockController* Blocks();
    static UIController* UI();
    static Claw* Calw();
    static DailyBonus* Bonus();

    // The claw's depth in blocks, growing downwards from 0 at the top; set every physics step.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // One caught toy: the lifetime total, its label and milestones.
    void AddMonster();
    // One catch of the special toy.
    void AddSanta();

    void Start() override;
    void FixedUpdate() override;

    int32_t monsters = 0;
    int32_t santas = 0;
    // Lifetime totals that send the secondary attribution event.
    std::vector<int> monstersAmountTenjin;
    // Lifetime totals -> attribution event tokens; an empty token only logs.
    std::map<int, std::string> ToysTokens;

private:
    engine::Routine StartUpSequence();
    void UpdateMonsters();
    void TrackMonstersTenjin();
    void TrackSantasTenjin();
    void LogAdjustToysEvents(int val);

    SceneData _scene;
    float _depth = 0.0f;
};

}  // namespace Zentrik
