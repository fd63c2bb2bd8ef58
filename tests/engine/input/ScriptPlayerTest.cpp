/*
 * Plays short text scripts against a small canvas and checks what the commands do to widgets,
 * touches and the application. A script goes through Play, which parses it and starts a player;
 * the test then sets any handlers and runs frames, since commands take effect as frames pass.
 * Results come back through the label's click count, the touch signals, the log or the handlers.
 * The click target lookup is also compared with WalkForWidget, a plain recursive search, over a
 * hierarchy that keeps changing.
 */
#include "engine/input/ScriptPlayer.h"
#include "engine/input/TouchService.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

// Records the application callbacks it is given.
class AppWatcher final : public Component {
public:
    // Kept in order of arrival, so a test can compare the whole sequence at once.
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus on" : "focus off"); }
};

// A "Menu" panel with a "Play" button (reference rect 200,150 .. 500,250) whose clicks a label counts.
class ScriptPlayerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        _canvas = MakeCanvas("Canvas");
        // The panel fills the 1080 x 1920 canvas from its corner, so rects given inside it are
        // canvas coordinates too.
        GameObject* menu = MakeWidget("Menu", _canvas, {0, 0, 1080, 1920});
        GameObject* play = MakeWidget("Play", menu->GetTransform(), {200, 150, 300, 100});
        // A tap needs a graphic to hit, and the image gives the button one.
        play->AddComponent<UIImage>();
        _button = play->AddComponent<Button>();
        // The label's rect ends at y 100 and the button's begins at 150, so the label does not
        // cover the button.
        _label = MakeWith<Text>("Label", menu->GetTransform(), {0, 0, 1080, 100});
        _label->SetText("Clicked 0");
        // The subscription is held in a member so that it lasts through the test body. The count
        // is raised before it is shown, so the first click gives "Clicked 1".
        _clicks = _button->OnClick().Scoped(
            [this] { _label->SetText("Clicked " + std::to_string(++_clickCount)); });
    }

    void TearDown() override {
        // The player goes before the base teardown, because its handlers may refer to locals of a
        // test body that has already ended.
        _player.reset();
        WidgetFixture::TearDown();
    }

    // Parses and starts a script in place of any earlier one. A parse error fails the test without
    // stopping it. The returned reference is good until the next Play or TearDown, both of which
    // destroy the player.
    ScriptPlayer& Play(std::string_view text) {
        InputScript::ParseResult parsed = InputScript::Parse(text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        _player = std::make_unique<ScriptPlayer>(std::move(parsed.script));
        _player->Start();
        return *_player;
    }

    // The "text" of the Text on the object at `path` in a scene dump, or "" when absent.
    static std::string DumpedText(const nlohmann::json& dump, const std::string& path) {
        // Looks in the first scene only. An object at the path that has no Text does not end the
        // search.
        for (const auto& object : dump["scenes"][0]["objects"]) {
            if (object["path"] != path) continue;
            for (const auto& component : object["components"]) {
                if (component["type"] == "engine::Text") return component["state"]["text"];
            }
        }
        return {};
    }

    Canvas* _canvas = nullptr;
    Button* _button = nullptr;
    Text* _label = nullptr;
    Subscription _clicks;
    int _clickCount = 0;
    std::unique_ptr<ScriptPlayer> _player;
};

TEST_F(ScriptPlayerTest, AClickByNameChangesWhatTheDumpShows) {
    std::vector<nlohmann::json> dumps;
    ScriptPlayer& player = Play("0.1 dump before.json\n0.2 click Menu/Play\n0.2 dump after.json\n");
    std::vector<std::string> files;
    // The player has already started, but no frame has run yet, so the handler is in place before
    // the dump at 0.1 falls due.
    player.SetDumpHandler([&](const std::string& file) {
        files.push_back(file);
        dumps.push_back(SceneDump::Build());
    });
    RunSeconds(0.3);
    ASSERT_EQ(2u, dumps.size());
    EXPECT_EQ((std::vector<std::string>{"before.json", "after.json"}), files);
    EXPECT_EQ("Clicked 0", DumpedText(dumps[0], "Canvas/Menu/Label"));
    // The dump in the same pass already sees the click.
    EXPECT_EQ("Clicked 1", DumpedText(dumps[1], "Canvas/Menu/Label"));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, TapsAtReferenceCoordinatesWhenTheirTimeComes) {
    // The first point is the centre of the button; the second lies left of its edge at 200 and
    // above its top at 150.
    Play("0.5 tap 350 200\n0.6 tap 100 100\n");
    RunSeconds(0.45);
    EXPECT_EQ(0, _clickCount);
    // At 0.55 s the first tap is over and the second, at 0.6, is not yet due.
    RunSeconds(0.1);
    EXPECT_EQ(1, _clickCount);
    RunSeconds(0.1);
    EXPECT_EQ(1, _clickCount);  // beside the button
}

TEST_F(ScriptPlayerTest, ATapHoldsTheFingerForOneFrame) {
    TouchService::Install();
    int held = 0;
    Subscription holding = TouchService::TouchHeld().Scoped([&](Vector2) { ++held; });
    // The point is well below the button, so the touch belongs to the world and TouchHeld reports
    // it.
    ScriptPlayer& player = Play("0 tap 540 1000\n");
    // The first frame puts the finger down and the second lifts it. The player counts as finished
    // only after the lift, and the three further frames must add nothing to the held count.
    RunFrames(1);
    EXPECT_TRUE(TouchService::IsTouching());
    EXPECT_FALSE(player.Finished());
    RunFrames(1);
    EXPECT_FALSE(TouchService::IsTouching());
    EXPECT_TRUE(player.Finished());
    RunFrames(3);
    EXPECT_EQ(1, held);
    TouchService::Uninstall();
}

TEST_F(ScriptPlayerTest, ScriptsGoOnWhileGameTimeIsStopped) {
    // With a scale of 0 scaled time stands still, so the click can arrive only if the script
    // follows unscaled time.
    Time::SetTimeScale(0.0f);
    Play("0.2 click Play\n");
    RunSeconds(0.3);
    EXPECT_EQ(1, _clickCount);
}

TEST_F(ScriptPlayerTest, AMissingOrCoveredClickTargetIsReportedAndTheScriptGoesOn) {
    // The first command finds no target. Its warning names the script line, and the click at 0.1
    // must still count.
    Play("0 click Nowhere\n0.1 click Play\n");
    RunSeconds(0.2);
    EXPECT_EQ(1, Logged().Count(LogLevel::Warning, "script line 1: click Nowhere"));
    EXPECT_EQ(1, _clickCount);

    // Added to the canvas after the menu and as large as the canvas, so it lies over the button.
    MakeWith<UIImage>("Blocker", _canvas, {0, 0, 1080, 1920});
    // Script times do not restart with a new player: 0.2 s have already passed, so a command at
    // 0.3 falls due within the next 0.2 s.
    Play("0.3 click Play\n");
    RunSeconds(0.2);
    EXPECT_EQ(1, Logged().Count(LogLevel::Warning, "Canvas/Blocker lies over its centre"));
    EXPECT_EQ(1, _clickCount);
}

TEST_F(ScriptPlayerTest, FindsTheFirstActiveWidgetByNameOrPath) {
    // Created after the menu, so the "Play" in here comes second in hierarchy order and wins only
    // when a path names "Other" or the first one is inactive.
    GameObject* other = MakeWidget("Other", _canvas, {0, 500, 1080, 500});
    GameObject* otherPlay = MakeWidget("Play", other->GetTransform(), {0, 0, 100, 100});
    otherPlay->AddComponent<UIImage>();
    Spawn("Score");  // not a widget
    MakeWidget("Score", _canvas, {0, 0, 10, 10})->AddComponent<Text>();

    EXPECT_EQ(_button->GetGameObject(), ScriptPlayer::FindClickTarget("Play"));
    EXPECT_EQ(_button->GetGameObject(), ScriptPlayer::FindClickTarget("Canvas/Play"));   // any depth
    EXPECT_EQ(_button->GetGameObject(), ScriptPlayer::FindClickTarget("/Menu//Play/"));  // empty parts
    // No name is left once the empty parts are dropped, so there is nothing to match.
    EXPECT_EQ(nullptr, ScriptPlayer::FindClickTarget("/"));
    EXPECT_EQ(otherPlay, ScriptPlayer::FindClickTarget("Other/Play"));
    // Both objects exist, but "Other" is a sibling of "Menu", not below it.
    EXPECT_EQ(nullptr, ScriptPlayer::FindClickTarget("Menu/Other"));
    // Find looks under the canvas, so the expected object is the widget and not the plain "Score"
    // spawned before it.
    EXPECT_EQ(_canvas->GetTransform()->Find("Score")->GetGameObject(),
              ScriptPlayer::FindClickTarget("Score"));
    _button->GetGameObject()->SetActive(false);
    EXPECT_EQ(otherPlay, ScriptPlayer::FindClickTarget("Play"));
}

// The lookup as the plain walk it stands for: every loaded scene's roots in order, each subtree
// parents first, an inactive object hiding its own.
GameObject* WalkForWidget(GameObject* object, const std::vector<std::string_view>& parts) {
    // The object's own flag is enough, because the walk reaches an object only through active
    // parents. Returning here cuts off the whole subtree.
    if (!object->ActiveSelf()) return nullptr;
    // The name, then the ancestors' names right to left, each above the one before.
    bool named = object->Name() == parts.back();
    const Transform* at = object->GetTransform();
    // For {"B", "A", "C"} i starts at 2, and the body runs with 1 ("A") and then 0 ("B"); a single
    // name skips the loop. Taking the nearest ancestor that matches is enough, since it leaves the
    // most ancestors for the names still to come.
    for (size_t i = parts.size() - 1; named && i-- > 0;) {
        // Steps up before comparing, so one object cannot serve for two parts: {"C", "C"} needs a
        // "C" somewhere above another "C".
        do {
            at = at->Parent();
        } while (at != nullptr && at->GetGameObject()->Name() != parts[i]);
        named = at != nullptr;
    }
    const auto* graphic = object->GetComponent<Graphic>();
    // A Selectable counts even without a graphic, while a graphic alone must be enabled and a
    // raycast target. Either way a RectTransform is required.
    const bool widget = object->GetComponent<RectTransform>() != nullptr &&
                        (object->GetComponent<Selectable>() != nullptr ||
                         (graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget()));
    // An object waiting to be destroyed can still be in the hierarchy. It is passed over itself,
    // but the walk goes on to its children.
    if (!object->IsDestroyed() && named && widget) return object;
    for (Transform* child : object->GetTransform()->Children()) {
        if (GameObject* found = WalkForWidget(child->GetGameObject(), parts)) return found;
    }
    return nullptr;
}

GameObject* WalkForWidget(const std::vector<std::string_view>& parts) {
    // Stops at the first match, so the order of scenes and of their roots is part of what the
    // comparison checks.
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (GameObject* found = WalkForWidget(root, parts)) return found;
        }
    }
    return nullptr;
}

TEST_F(ScriptPlayerTest, FindsWhatAWalkOfTheScenesFindsWhileTheHierarchyChanges) {
    // Objects named alike are created, renamed, given or stripped of a RectTransform, parented,
    // reordered, toggled, moved between scenes and destroyed at random; after each change every
    // lookup must agree with the walk.
    Scene* other = SceneManager::CreateScene("Other");
    // The fixed seed repeats the same changes on each run with a given standard library, so a
    // failing step can be reached again.
    std::mt19937 random(7);
    // Gives an index from 0 to count - 1. The count must not be 0, because count - 1 would wrap
    // round to the largest size_t.
    auto pick = [&random](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    // Held as a Ref because the canvas is in the list too and may be destroyed on the way.
    const Ref<GameObject> canvas = _canvas->GetGameObject();
    std::vector<Ref<GameObject>> objects{canvas};
    const std::vector<std::vector<std::string_view>> lookups{{"A"},      {"B"},           {"C"},
                                                             {"A", "B"}, {"B", "A", "C"}, {"C", "C"}};
    for (int step = 0; step < 600; ++step) {
        // Drops the entries whose object is gone. The list can become empty, and then the step
        // creates an object whatever action was drawn.
        std::erase_if(objects, [](const Ref<GameObject>& object) { return !object; });
        GameObject* some = objects.empty() ? nullptr : objects[pick(objects.size())].Get();
        // Of the 13 equally likely actions 0 to 3 create and 4 and 5 toggle, so the hierarchy
        // grows faster than it shrinks one object at a time. Action 9 drawn for the canvas passes
        // every branch and changes nothing.
        const size_t action = pick(13);
        const std::string name(1, static_cast<char>('A' + pick(3)));
        if (action < 4 || some == nullptr) {
            // Three times in four the new object goes under the chosen one; otherwise it becomes a
            // root, in either scene with equal chance.
            Transform* parent = some != nullptr && pick(4) != 0 ? some->GetTransform() : nullptr;
            GameObject* made = parent != nullptr
                                   ? Spawn(name, parent)
                                   : (pick(2) == 0 ? Spawn(name) : other->CreateGameObject(name));
            // Kind 0 adds nothing and kind 1 only a RectTransform. Kinds 2 and 4 make widgets, and
            // kind 3 has a graphic that the lookup must pass over.
            const size_t kind = pick(5);
            if (kind > 0) RectTransform::Ensure(made);
            if (kind == 2) made->AddComponent<UIImage>();
            if (kind == 3) made->AddComponent<UIImage>()->SetRaycastTarget(false);
            if (kind == 4) made->AddComponent<Button>();
            objects.emplace_back(made);
        } else if (action < 6) {
            some->SetActive(!some->ActiveSelf());
        } else if (action == 6) {
            // The new parent may lie inside the subtree being moved. That case is skipped, since
            // it would close a loop in the hierarchy.
            GameObject* parent = objects[pick(objects.size())].Get();
            if (pick(4) == 0) {
                some->GetTransform()->SetParent(nullptr);
            } else if (!parent->GetTransform()->IsChildOf(some->GetTransform())) {
                some->GetTransform()->SetParent(parent->GetTransform());
            }
        } else if (action == 7) {
            some->GetTransform()->SetSiblingIndex(static_cast<int>(pick(4)));
        } else if (action == 8) {
            Object::Destroy(some);
            // Half the time no frame runs, so the lookups also meet an object that is marked for
            // destruction but not yet removed.
            if (pick(2) == 0) RunFrames(1);
        } else if (action == 9 && some != canvas.Get()) {
            Object::DontDestroyOnLoad(some);
        } else if (action == 10) {
            some->SetName(name);
        } else if (action == 11) {
            RectTransform::Ensure(some);
        } else if (auto* rect = some->GetComponent<RectTransform>();
                   rect != nullptr && some != canvas.Get()) {
            Object::Destroy(rect);
            // The frame lets the removal take effect before the lookups are compared.
            RunFrames(1);
        }
        for (const std::vector<std::string_view>& parts : lookups) {
            // Joins the parts as a script would write them: {"B", "A", "C"} becomes "B/A/C".
            std::string name(parts.front());
            for (size_t i = 1; i < parts.size(); ++i) name += "/" + std::string(parts[i]);
            // An assertion rather than an expectation, because later steps build on this hierarchy
            // and would only repeat the failure.
            ASSERT_EQ(WalkForWidget(parts), ScriptPlayer::FindClickTarget(name))
                << name << " at step " << step;
        }
    }
}

TEST_F(ScriptPlayerTest, HoldAndDragKeepTheFingerDownForTheirSeconds) {
    TouchService::Install();
    std::vector<Vector2> held;
    Subscription holding = TouchService::TouchHeld().Scoped([&](Vector2 at) { held.push_back(at); });
    Play("0 hold 540 1000 0.5\n1 drag 100 1000 500 1000 0.5\n");
    RunSeconds(0.3);
    EXPECT_TRUE(TouchService::IsTouching());
    RunSeconds(0.4);
    EXPECT_FALSE(TouchService::IsTouching());
    size_t holds = held.size();
    // Half a second at 60 frames a second is 30 reports, give or take one frame at the ends.
    EXPECT_NEAR(30.0, static_cast<double>(holds), 1.0);
    // Touches are reported in screen units, here half the reference units: 540, 1000 becomes 270,
    // 500.
    for (Vector2 at : held) EXPECT_EQ((Vector2{270, 500}), at);

    RunSeconds(0.5);  // 1.2 s: half way through the drag
    EXPECT_TRUE(TouchService::IsTouching());
    RunSeconds(0.4);
    EXPECT_FALSE(TouchService::IsTouching());
    // Starts at the second drag report. The drag begins near x 50, left of the hold at 270, so
    // comparing it with the last hold would fail.
    for (size_t i = holds + 1; i < held.size(); ++i) EXPECT_GT(held[i].x, held[i - 1].x);
    EXPECT_EQ((Vector2{250, 500}), TouchService::TouchPosition());
    TouchService::Uninstall();
}

TEST_F(ScriptPlayerTest, ApplicationCommandsReachTheApplication) {
    auto* watcher = SpawnWith<AppWatcher>("Watcher");
    std::vector<bool> network;
    std::vector<std::string> shots;
    ScriptPlayer& player =
        Play("0 pause\n0.1 resume\n0.2 focus off\n0.3 network offline\n0.4 screenshot a.png\n0.5 quit\n");
    // Set after the start but before any frame. The network and screenshot commands come later, at
    // 0.3 and 0.4.
    player.SetNetworkHandler([&](bool online) { network.push_back(online); });
    player.SetScreenshotHandler([&](const std::string& file) { shots.push_back(file); });
    // The script must go on while the application is paused, or the resume at 0.1 would never
    // come.
    Driver().RunUntilQuit(5.0);
    EXPECT_EQ((std::vector<std::string>{"paused", "resumed", "focus off"}), watcher->seen);
    EXPECT_EQ(std::vector<bool>{false}, network);
    EXPECT_EQ(std::vector<std::string>{"a.png"}, shots);
    EXPECT_TRUE(Application::QuitRequested());
    // Shows that the quit at 0.5 ended the run, well before the 5.0 given to RunUntilQuit.
    EXPECT_LT(Time::UnscaledElapsedTime(), 0.6);
}

TEST_F(ScriptPlayerTest, CommandsWithoutAHandlerAreSkippedWithAWarning) {
    // The first three commands need handlers that are not set here. The click comes last to show
    // that the script carries on past them.
    ScriptPlayer& player = Play("0 screenshot a.png\n0 dump d.json\n0 network online\n0.1 click Play\n");
    RunSeconds(0.2);
    EXPECT_EQ(3, Logged().Count(LogLevel::Warning, "has no handler in this run"));
    EXPECT_EQ(1, Logged().Count(LogLevel::Warning, "script line 2: 'dump'"));
    EXPECT_EQ(1, _clickCount);
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace engine
