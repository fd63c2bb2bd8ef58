/*
 * Checks how scenes are loaded and replaced, how objects and components are found, and how moving
 * an object between parents or scenes affects it. The fixture registers an "Arcade" scene whose
 * builder creates two named recorders, and these write their hooks into the fixture's journal.
 * Load tests request the scene, run frames and compare the journal or scene events with the
 * expected order. A journal is often cleared after set-up, so that it holds only the hooks of the
 * step under test.
 */
#include "engine/runtime/Find.h"
#include "engine/runtime/Prefab.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "tests/engine/runtime/Recorder.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The builder is only stored here and runs when the scene is loaded. It captures the
        // fixture, because the recorders need its journal.
        SceneManager::RegisterScene("Arcade", [this](Scene& scene) {
            GameObject* machine = scene.CreateGameObject("Machine");
            machine->AddComponent<Recorder>(journal, true);
            // A parentless Create inside a builder lands in the scene being built.
            GameObject::Create("Claw", nullptr)->AddComponent<Recorder>(journal, true);
        });
    }

    Journal journal;
};

TEST_F(SceneTest, AsyncLoadIsHeldBackUntilActivationIsAllowed) {
    auto* old = SpawnWith<Recorder>("Old", journal, true);
    Ref<Recorder> oldRef = old;
    // Drops the Awake and OnEnable entries from the spawn, so the list below starts with Start.
    journal.clear();

    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Arcade");
    ASSERT_NE(load, nullptr);
    // Has to be set before the first frame runs, or the load could activate the scene there.
    load->SetAllowSceneActivation(false);
    bool completed = false;
    load->OnCompleted([&] { completed = true; });
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);

    RunFrames(3);
    // Built, but held back: nothing woke, nothing is found, the old scene is still active.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_THAT(journal, ElementsAre("Old.Start", "Old.Update", "Old.LateUpdate", "Old.Update", "Old.LateUpdate",
                                     "Old.Update", "Old.LateUpdate"));
    EXPECT_EQ(GameObject::Find("Machine"), nullptr);
    // The single match is the old recorder. The two in the scene that was built but not activated
    // are not counted.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Test");
    journal.clear();

    load->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    // The old scene still gets its whole update before the swap, and it is torn down before the
    // new objects wake. These receive no Start in this frame.
    EXPECT_THAT(journal, ElementsAre("Old.Update", "Old.LateUpdate", "Old.OnDisable", "Old.OnDestroy",
                                     "Machine.Awake", "Machine.OnEnable", "Claw.Awake", "Claw.OnEnable"));
    // A Ref tests false once its object is destroyed, so it can be checked where a raw pointer
    // could not.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Arcade");
    EXPECT_NE(GameObject::Find("Claw"), nullptr);
}

TEST_F(SceneTest, LoadSceneReplacesScenesAtTheEndOfTheFrame) {
    std::vector<std::string> events;
    SceneManager::OnSceneUnloading([&](Scene& scene) { events.push_back("unloading " + scene.Name()); });
    SceneManager::OnSceneLoaded([&](Scene& scene) { events.push_back("loaded " + scene.Name()); });
    Spawn("Old");
    SceneManager::LoadScene("Arcade");
    // LoadScene only queues the change, so the old object can still be found until the frame has
    // run.
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    RunFrames(1);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Machine"), nullptr);
    EXPECT_THAT(events, ElementsAre("unloading Test", "loaded Arcade"));
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesALoad) {
    GameObject* keeper = Spawn("Keeper");
    GameObject* child = Spawn("Child", keeper->GetTransform());
    auto* recorder = child->AddComponent<Recorder>(journal, true);
    Object::DontDestroyOnLoad(recorder);  // moves the whole hierarchy, from its root
    EXPECT_EQ(keeper->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(child->GetScene(), SceneManager::PersistentScene());
    // A control object: it stays in the test scene and must go with it, while the kept hierarchy
    // survives.
    Ref<GameObject> doomed = Spawn("Doomed");

    SceneManager::LoadScene("Arcade");
    RunFrames(2);
    EXPECT_FALSE(doomed);
    EXPECT_NE(GameObject::Find("Keeper/Child"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Child.OnDestroy"), 0);
    // One update in the frame that performs the load and one in the frame after it, so the switch
    // costs the kept object no update.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Child.Update"), 2);
    std::vector<std::string> names;
    for (Scene* scene : SceneManager::LoadedScenes()) names.push_back(scene->Name());
    EXPECT_THAT(names, ElementsAre("DontDestroyOnLoad", "Arcade"));
}

TEST_F(SceneTest, UnknownScenesAreLogged) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Nowhere");
    RunFrames(1);
    // Both ways of loading report the unknown name, one error each. The active scene stays as it
    // was even after a frame has run.
    EXPECT_EQ(Logged().Count(LogLevel::Error, "'Nowhere' is not registered"), 2);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Test");
}

TEST_F(SceneTest, FindMatchesNamesAndAncestorPaths) {
    GameObject* ui = Spawn("UI");
    GameObject* screen = Spawn("Screen", ui->GetTransform());
    GameObject* button = Spawn("Button", screen->GetTransform());
    GameObject* loose = Spawn("Button");
    GameObject* hidden = Spawn("Hidden", ui->GetTransform());
    hidden->SetActive(false);
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // A path matches an object's name and its nearest named ancestors, and steps in between may be
    // left out, as in "UI/Button". A leading slash accepts only a root, so "/Button" finds the
    // loose one. Inactive objects and an empty path give null.
    const Case cases[] = {
        {"Button", button},     {"UI/Button", button}, {"UI/Screen/Button", button}, {"Screen/Button", button},
        {"/Button", loose},     {"/UI", ui},           {"Hidden", nullptr},          {"Screen/UI", nullptr},
        {"Nothing", nullptr},   {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.path), c.expected) << c.path;
    // Transform::Find is stricter: the path starts at a direct child and may skip no level, so
    // "Button" alone finds nothing. It does return inactive children.
    EXPECT_EQ(ui->GetTransform()->Find("Screen/Button"), button->GetTransform());
    EXPECT_EQ(ui->GetTransform()->Find("Hidden"), hidden->GetTransform());
    EXPECT_EQ(ui->GetTransform()->Find("Button"), nullptr);
}

TEST_F(SceneTest, FindObjectsOfTypeSearchesLoadedScenesInCreationOrder) {
    auto* first = SpawnWith<Recorder>("First", journal);
    auto* sleeping = SpawnWith<Recorder>("Sleeping", journal);
    sleeping->GetGameObject()->SetActive(false);
    auto* disabled = SpawnWith<Recorder>("Disabled", journal);
    disabled->SetEnabled(false);
    auto* kept = SpawnWith<Recorder>("Kept", journal);
    Object::DontDestroyOnLoad(kept);
    // An inactive object hides its components from the search, but a disabled component on an
    // active object still counts.
    EXPECT_THAT(FindObjectsOfType<Recorder>(), ElementsAre(first, disabled, kept));
    EXPECT_THAT(FindObjectsOfType<Recorder>(true), ElementsAre(first, sleeping, disabled, kept));
    EXPECT_EQ(FindObjectOfType<Recorder>(), first);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), first);
    // First, Disabled and Kept. The sleeping object is left out here too.
    EXPECT_EQ(FindObjectsOfType<GameObject>().size(), 3u);
    EXPECT_EQ(FindObjectOfType<Idle>(), nullptr);

    // A derived class counts as its base, however many objects of other classes come between.
    class Loud : public Recorder {
    public:
        using Recorder::Recorder;
    };
    auto* loud = SpawnWith<Loud>("Loud", journal);
    // Loud was created after Kept but comes before it, since Kept has moved to the persistent
    // scene.
    EXPECT_THAT(FindObjectsOfType<Recorder>(), ElementsAre(first, disabled, loud, kept));
    EXPECT_THAT(FindObjectsOfType<Loud>(), ElementsAre(loud));
}

TEST_F(SceneTest, GetComponentsWalkTheHierarchy) {
    GameObject* root = Spawn("Root");
    GameObject* child = Spawn("Child", root->GetTransform());
    GameObject* off = Spawn("Off", root->GetTransform());
    off->SetActive(false);
    auto* offIdle = off->AddComponent<Idle>();
    auto* childIdle = child->AddComponent<Idle>();
    auto* secondIdle = child->AddComponent<Idle>();
    EXPECT_EQ(root->GetComponentInChildren<Idle>(), childIdle);
    EXPECT_THAT(root->GetComponentsInChildren<Idle>(), ElementsAre(childIdle, secondIdle));
    // The order follows the hierarchy and not the time of adding: offIdle was added first but sits
    // under the later sibling.
    EXPECT_THAT(root->GetComponentsInChildren<Idle>(true), ElementsAre(childIdle, secondIdle, offIdle));
    // The search starts at the object itself, and as that one is inactive, even its own component
    // is passed over.
    EXPECT_EQ(offIdle->GetComponentInChildren<Idle>(), nullptr);
    // This search also begins with the object itself, so the child's own transform is found before
    // the root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->GetTransform());
    EXPECT_EQ(root->GetComponentInParent<Idle>(), nullptr);
    EXPECT_EQ(child->GetComponents<Idle>().size(), 2u);
}

TEST_F(SceneTest, PrefabBuildsAFreshTreeUnderItsParent) {
    // Runs anew for each Instantiate, which is why two calls give two separate trees. The object
    // it returns is the root that the caller receives.
    Prefab label("Label", [](Transform* parent) {
        GameObject* object = GameObject::Create("Label", parent);
        GameObject::Create("Text", object->GetTransform());
        return object;
    });
    GameObject* canvas = Spawn("Canvas");
    GameObject* first = label.Instantiate(canvas->GetTransform());
    GameObject* second = label.Instantiate(canvas->GetTransform());
    EXPECT_NE(first, second);
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(second->Path(), "Canvas/Label");
    EXPECT_NE(second->GetTransform()->Find("Text"), nullptr);

    Prefab empty;
    EXPECT_FALSE(empty);
    // Instantiating an empty prefab returns null and logs one error.
    EXPECT_EQ(empty.Instantiate(), nullptr);
    EXPECT_EQ(Logged().Count(LogLevel::Error, "empty"), 1);
}

TEST_F(SceneTest, ReparentingAcrossScenesMovesOwnershipAndActivity) {
    GameObject* sleeping = Spawn("Sleeping");
    sleeping->SetActive(false);
    GameObject* object = Spawn("Object");
    object->AddComponent<Recorder>(journal, true);
    journal.clear();
    // The object's own active flag is untouched, but under an inactive parent it counts as
    // inactive, so OnDisable is called.
    object->GetTransform()->SetParent(sleeping->GetTransform());
    EXPECT_THAT(journal, ElementsAre("Object.OnDisable"));
    EXPECT_THAT(TestScene().RootObjects(), ElementsAre(sleeping));

    GameObject* kept = Spawn("Kept");
    Object::DontDestroyOnLoad(kept);
    object->GetTransform()->SetParent(kept->GetTransform());
    EXPECT_EQ(object->GetScene(), SceneManager::PersistentScene());
    // The new parent is active, so the object is enabled again. It is not woken a second time,
    // even though it changed scenes.
    EXPECT_THAT(journal, ElementsAre("Object.OnDisable", "Object.OnEnable"));
    // The former parent must no longer own the object, which would otherwise be destroyed along
    // with it.
    Object::DestroyImmediate(sleeping);
    EXPECT_NE(GameObject::Find("Kept/Object"), nullptr);

    // Without a parent the object becomes a root of the scene it is in now, not of the one it came
    // from.
    object->GetTransform()->SetParent(nullptr);
    EXPECT_THAT(SceneManager::PersistentScene()->RootObjects(), ElementsAre(kept, object));
    Logged().Clear();
    // An object under itself would form a cycle, so the call is refused and logged.
    kept->GetTransform()->SetParent(kept->GetTransform());
    EXPECT_EQ(Logged().Count(LogLevel::Error, "SetParent refused"), 1);
}

}  // namespace
}  // namespace engine
