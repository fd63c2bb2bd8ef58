/*
 * Starts the game's components one frame at a time, then uses each FixedUpdate to turn the claw's
 * height into a depth and a camera position. The scene data holds the references that the static
 * getters hand out and the start-up steps use, so it must be set before the sequence runs. The
 * lifetime fish and Santa totals live here too: each increase is saved first and then compared
 * with milestones to decide which analytics events go out.
 */
#include "game/core/Core.h"

#include "engine/runtime/Log.h"
#include "engine/widgets/Text.h"
#include "game/audio/LocalizationManager.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/core/ToyController.h"
#include "game/core/ToyMachineLight.h"
#include "game/core/UpgradeController.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/DailyBonus.h"
#include "game/services/NotificationController.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "game/services/TimeAPI.h"
#include "platform/Haptics.h"
#include "sdk/Attribution.h"
#include "sdk/BackendAnalytics.h"

#include <algorithm>

namespace Zentrik {

namespace {

constexpr const char* kTotalMonstersKey = "TotalMonsters";
constexpr const char* kTotalSantasKey = "TotalSantas";
constexpr int kLastTrackedSanta = 30;

}  // namespace

Core::Core()
    : monstersAmountTenjin{5, 25},
      ToysTokens{
          {1, ""},           {5, ""},           {9, ""},           {10, "5mf7n4"},    {20, "78jygk"},
          {30, "vk4ofc"},    {40, "1golhk"},    {50, "4urgeb"},    {60, "aca6hh"},    {70, "f9641o"},
          {80, "ym09ce"},    {90, "ckad66"},    {100, "tl743g"},   {125, "fc6b5a"},   {150, "23zjey"},
          {175, "2yfma1"},   {200, "flynau"},   {225, "irn6li"},   {250, "onzvfp"},   {275, "vr43xp"},
          {300, "r6qe12"},   {325, "u0pwir"},   {350, "efue1d"},   {375, "ejn82p"},   {400, "lmv6n8"},
          {425, "ix29jq"},   {450, "rfm0ke"},   {475, "uuidhl"},   {500, "w5mame"},   {525, "9a45sh"},
          {550, "kkq03z"},   {575, "2aytec"},   {600, "swq5w5"},   {625, "i75y34"},   {650, "ueruti"},
          {675, "s3y1uk"},   {700, "f0044q"},   {725, "z1t76q"},   {750, "o59csr"},   {775, "vt591e"},
          {800, "cv2xac"},   {825, "p80vbx"},   {850, "nnp88x"},   {875, "s7p4es"},   {900, "ofvl8u"},
          {925, "1h8xo9"},   {950, "ufq48k"},   {975, "r3dh5l"},   {1000, "gvwfxj"},  {1250, "rp6chz"},
          {1500, "raqek9"},  {1750, "nys9fp"},  {2000, "p40qnj"},  {2250, "pdrnu0"},  {2500, "331u5o"},
          {2750, "8nmj8s"},  {3000, "5pkhnb"},  {3250, "945q3s"},  {3500, "kuj4n4"},  {3750, "jr5rst"},
          {4000, "sn6i6o"},  {4250, "zcdt6c"},  {4500, "gwkan1"},  {4750, "xtnas2"},  {5000, "jrdy5g"},
          {5250, "yx6crf"},  {5500, "b2hnrx"},  {5750, "ua13jb"},  {6000, "aicfam"},  {6250, "x0r7pf"},
          {6500, "nnsr1i"},  {6750, "f0r7q2"},  {7000, "4tyhud"},  {7250, "4udj5d"},  {7500, "atejh9"},
          {7750, "85tall"},  {8000, "gvc2ip"},  {8250, "9te712"},  {8500, "51uiaz"},  {8750, "az8j62"},
          {9000, "ba6vmy"},  {9250, "kacbok"},  {9500, "gxz0a1"},  {9750, "jxvup6"},  {10000, "4ppyey"},
          {12000, "86737p"}, {14000, "yqos7v"}, {16000, "i5u759"}, {18000, "fjwmm8"}, {20000, "z5l2pk"},
          {25000, "jtqax8"}, {30000, "hyv7ko"}, {35000, "j5g6rr"}, {40000, "lwvga6"}, {45000, "t9rdgq"},
          {50000, "f6dtbs"}, {55000, "kdj6oo"}, {60000, "8ow90x"}, {65000, "1hp26s"}, {70000, "m6pwad"},
          {75000, "v3ryx5"}, {80000, "l69jal"}, {85000, "5hstjz"}, {90000, "3jfvjn"}, {95000, "chfatb"},
          {100000, "sos5uz"}} {
    // Adds 10000, 12000 and so on up to 50000, which is 21 values; with 5, 25, 55000 and 60000 the
    // list holds 25 milestones.
    for (int total = 10000; total <= 50000; total += 2000) monstersAmountTenjin.push_back(total);
    monstersAmountTenjin.push_back(55000);
    monstersAmountTenjin.push_back(60000);
}

void Core::SetSceneData(const SceneData& data) {
    _scene = data;
}

// The result is null both before the Core instance exists and when the scene data lacks the
// reference, so callers have to test it. The five getters below follow the same rule.
UpgradeController* Core::Upgrades() {
    return HasInstance() ? Instance()->_scene.upgrades : nullptr;
}

ToyController* Core::Toys() {
    return HasInstance() ? Instance()->_scene.toys : nullptr;
}

BlockController* Core::Blocks() {
    return HasInstance() ? Instance()->_scene.blocks : nullptr;
}

UIController* Core::UI() {
    return HasInstance() ? Instance()->_scene.ui : nullptr;
}

Claw* Core::Calw() {
    return HasInstance() ? Instance()->_scene.claw : nullptr;
}

DailyBonus* Core::Bonus() {
    return HasInstance() ? Instance()->_scene.dailyBonus : nullptr;
}

void Core::Start() {
    StartRoutine(StartUpSequence());
}

// One component per frame, each step ending with the end of its frame. A reference missing from
// the scene data skips its step but keeps the frame, so the order of the others stays.
engine::Routine Core::StartUpSequence() {
    Quillmoss::Audio::LocalizationManager::StaticAwake();
    platform::Haptics::Start();
    co_await engine::WaitForEndOfFrame();
    MoneyController::Init();
    co_await engine::WaitForEndOfFrame();
    if (_scene.upgrades != nullptr) _scene.upgrades->Init();
    co_await engine::WaitForEndOfFrame();
    if (_scene.blocks != nullptr) _scene.blocks->Init();
    co_await engine::WaitForEndOfFrame();
    if (_scene.toys != nullptr) _scene.toys->Init();
    co_await engine::WaitForEndOfFrame();
    if (_scene.dailyBonus != nullptr) _scene.dailyBonus->Init();
    co_await engine::WaitForEndOfFrame();
    if (_scene.ui != nullptr) _scene.ui->Init();
    co_await engine::WaitForEndOfFrame();
    // The claw follows the toys and the UI because its Init subscribes to events of both.
    if (_scene.claw != nullptr) _scene.claw->Init();
    co_await engine::WaitForEndOfFrame();
    if (SessionController* session = SessionController::Instance()) session->Initialize();
    co_await engine::WaitForEndOfFrame();

    // The event is sent from the callback, which captures nothing of this object and so does not
    // depend on Core still existing when the id arrives.
    sdk::Attribution::RequestAdvertisingId([](const std::string& advertisingId) {
        sdk::BackendAnalytics::LogEvent("user_adid", {{"adjust_id", sdk::Attribution::DeviceId()},
                                                      {"custom_firebase_id", advertisingId}});
    });
    // AddMonster and AddSanta save the member plus one over the stored total, so these reads have
    // to come before the first catch is counted.
    monsters = Orvex::StorageModule::GetValue<int>(kTotalMonstersKey, 0);
    santas = Orvex::StorageModule::GetValue<int>(kTotalSantasKey, 0);
    UpdateMonsters();
    Orvex::TimeAPI::Get([](engine::DateTime) {});
    if (_scene.notification != nullptr) _scene.notification->Init();
    if (_scene.toyMachine != nullptr) _scene.toyMachine->Init();
    if (_scene.ui != nullptr) _scene.ui->DisableDark();
}

void Core::FixedUpdate() {
    // Without a claw there is no height to follow: the depth keeps its last value and the blocks
    // are not updated.
    if (_scene.claw == nullptr) return;
    // Heights fall below 0 on the way down, so dividing by the negated block height gives a
    // positive depth in blocks. If a block were 10 units high, a claw at -25 would be at depth
    // 2.5.
    _depth = _scene.claw->NewClawPosY() / -BlockController::kBlockHeight;
    if (_scene.blocks != nullptr) _scene.blocks->CustomUpdate();
    _scene.claw->AssignCameraPos();
}

void Core::AddMonster() {
    ++monsters;
    // Saving must come before UpdateMonsters, which reads the total from storage and not from the
    // member; in the other order the label and the token check would lag one catch behind.
    Orvex::StorageModule::SetValue<int>(kTotalMonstersKey, monsters);
    UpdateMonsters();
    TrackMonstersTenjin();
}

// Santas have no label and no token table here, so only the Tenjin event follows the save.
void Core::AddSanta() {
    ++santas;
    Orvex::StorageModule::SetValue<int>(kTotalSantasKey, santas);
    TrackSantasTenjin();
}

// Runs at start-up as well as after each added monster, and the token check takes place even when
// no counter label is set.
void Core::UpdateMonsters() {
    const int total = Orvex::StorageModule::GetValue<int>(kTotalMonstersKey, 0);
    if (_scene.monsterCounter != nullptr) _scene.monsterCounter->SetText(std::to_string(total) + " FISH");
    LogAdjustToysEvents(total);
}

void Core::TrackMonstersTenjin() {
    // An exact match is enough because AddMonster raises the total by one at a time, so a
    // milestone cannot be jumped over.
    if (std::find(monstersAmountTenjin.begin(), monstersAmountTenjin.end(), monsters) ==
        monstersAmountTenjin.end()) {
        return;
    }
    engine::Log::Debug(engine::Log::Format("{0} CONTAINs TENJIN", monsters));
    Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics();
    if (analytics == nullptr) return;
    analytics->SendEventToTenjin("total_toys_" + std::to_string(monsters));
    // Only milestones get this far: 5 and 25 fail the test, while the entries from 10000 up are
    // multiples of 100 and send this second event too.
    if (monsters % 100 == 0) {
        analytics->SendEvent("total_objects_counter", "total_fish", engine::Log::Format("{0}", monsters));
    }
}

void Core::TrackSantasTenjin() {
    // Totals from 1 to 30 each send an event with the number in its name, such as
    // collect_7_santas; from 31 on nothing is sent.
    if (santas > kLastTrackedSanta) return;
    const std::string name = "collect_" + std::to_string(santas) + "_santas";
    engine::Log::Debug("Tenjin event " + name);
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEventToTenjin(name);
}

void Core::LogAdjustToysEvents(int val) {
    // Only exact totals count: 100 has an entry, while 101 has none and returns here.
    const auto entry = ToysTokens.find(val);
    if (entry == ToysTokens.end()) return;
    const std::string& token = entry->second;
    // An entry with an empty token sends no attribution event, but the debug line below is still
    // written.
    if (!token.empty()) sdk::Attribution::TrackEvent(token);
    engine::Log::Debug(engine::Log::Format("pushed event {0} levels : token = {1}", val, token));
}

}  // namespace Zentrik
