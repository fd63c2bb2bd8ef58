/*
 * Sends simulated taps, presses and drags into overlapping widgets and checks which objects are
 * told, and in what order. Recorder components append "Name:event" strings to one shared journal,
 * which the tests compare, whole or filtered, with the expected sequence. Entries pile up across
 * pointer calls, so a test clears the journal before a step that must be judged alone. The last
 * test leaves the pointer aside and checks how group alphas combine in the drawn colour.
 */
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/IBeginDragHandler.h"
#include "engine/widgets/IDragHandler.h"
#include "engine/widgets/IEndDragHandler.h"
#include "engine/widgets/IPointerClickHandler.h"
#include "engine/widgets/IPointerDownHandler.h"
#include "engine/widgets/IPointerEnterHandler.h"
#include "engine/widgets/IPointerExitHandler.h"
#include "engine/widgets/IPointerUpHandler.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

// Recorders are added without constructor arguments, so they reach the log through this function.
// The static outlives each test, which is why SetUp empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "Name:event" for every press event it is told.
class PressRecorder final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Journal().push_back(Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { Journal().push_back(Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { Journal().push_back(Name() + ":click"); }
    void OnPointerEnter(PointerEventData&) override { Journal().push_back(Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { Journal().push_back(Name() + ":exit"); }
};

// Writes "Name:event" for drags.
class DragRecorder final : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Journal().push_back(Name() + ":beginDrag"); }
    void OnDrag(PointerEventData&) override { Journal().push_back(Name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { Journal().push_back(Name() + ":endDrag"); }
};

using Events = std::vector<std::string>;

class PointerRoutingTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Journal().clear();
    }

    // Journal entries of `name`'s object.
    static Events Of(const std::string& name) {
        Events found;
        for (const std::string& entry : Journal()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the colon keeps "A" from also matching "Above:click".
            if (entry.rfind(name + ":", 0) == 0) found.push_back(entry);
        }
        return found;
    }

    // The image gives the pointer something to hit, and the recorder logs what the object is then
    // told. `area` is measured from the parent's top-left corner.
    GameObject* Target(std::string name, Component* parent, Rect area) {
        GameObject* object = MakeWidget(std::move(name), parent, area);
        object->AddComponent<UIImage>();
        object->AddComponent<PressRecorder>();
        return object;
    }
};

struct TwoCanvases {
    Canvas* back;
    Canvas* front;
    GameObject* below;
    GameObject* above;
};

struct TopmostCase {
    const char* name;
    std::function<void(TwoCanvases&)> change;
    const char* expected;  // which object is clicked
};

TEST_F(PointerRoutingTest, TheTopmostRaycastTargetTakesTheClick) {
    const TopmostCase cases[] = {
        {"higher sorting order wins", [](TwoCanvases&) {}, "Above"},
        {"lower sorting order loses", [](TwoCanvases& s) { s.front->SetSortingOrder(-1); }, "Below"},
        {"sorting layer beats order",
         [](TwoCanvases& s) {
             // Layers later in the list lie higher, so "UI" puts the back canvas on top although
             // the front one has order 100.
             Canvas::SetSortingLayers({"Default", "UI"});
             s.back->SetSortingLayerName("UI");
             s.front->SetSortingOrder(100);
         },
         "Below"},
        {"not a raycast target",
         [](TwoCanvases& s) { s.above->GetComponent<UIImage>()->SetRaycastTarget(false); }, "Below"},
        {"canvas without raycaster",
         [](TwoCanvases& s) {
             s.front->GetGameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         "Below"},
        {"inactive object", [](TwoCanvases& s) { s.above->SetActive(false); }, "Below"},
        {"disabled graphic", [](TwoCanvases& s) { s.above->GetComponent<UIImage>()->SetEnabled(false); },
         "Below"},
        {"disabled canvas", [](TwoCanvases& s) { s.front->SetEnabled(false); }, "Below"},
        {"group lets the pointer through",
         [](TwoCanvases& s) {
             s.front->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "Below"},
        {"non-interactable group still blocks",
         [](TwoCanvases& s) {
             // The recorder never asks whether it is interactable, so being hit is enough for it
             // to log the click.
             s.front->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         "Above"},
        {"transparent graphic still blocks",
         [](TwoCanvases& s) { s.above->GetComponent<UIImage>()->SetColor(Color::Clear()); }, "Above"},
    };
    for (const TopmostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer list is static and one case replaces it, so each case starts by setting it
        // back.
        Canvas::SetSortingLayers({"Default"});
        TwoCanvases s;
        s.front = MakeCanvas("Front", 1);  // made first: order, not creation, decides
        s.back = MakeCanvas("Back", 0);
        s.above = Target("Above", s.front, {0, 0, 500, 500});
        s.below = Target("Below", s.back, {0, 0, 500, 500});
        c.change(s);
        Journal().clear();
        Tap({250, 250});
        // Only clicks are compared; demanding a list of exactly one entry also proves that the
        // other object got none.
        Events clicks;
        for (const std::string& entry : Journal()) {
            if (entry.ends_with(":click")) clicks.push_back(entry);
        }
        EXPECT_EQ(Events{std::string(c.expected) + ":click"}, clicks);
        // Canvases left alive would overlap those of the next case and could take its tap.
        Object::DestroyImmediate(s.front->GetGameObject());
        Object::DestroyImmediate(s.back->GetGameObject());
    }
    // A failed EXPECT does not leave the test, so this reset for later tests is still reached.
    Canvas::SetSortingLayers({"Default"});
}

TEST_F(PointerRoutingTest, LaterSiblingsAndChildrenLieOnTop) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* first = Target("First", canvas, {0, 0, 400, 400});
    GameObject* second = Target("Second", canvas, {0, 0, 400, 400});
    Tap({100, 100});
    EXPECT_EQ((Events{"Second:enter", "Second:down", "Second:up", "Second:click", "Second:exit"}), Journal());

    Journal().clear();
    // As the last sibling, First now lies over Second. Its new child spans 50 to 150 both ways and
    // so lies over First at (100, 100), and it takes the press events alone because it handles
    // them itself.
    first->GetTransform()->SetAsLastSibling();
    Target("Child", first->GetTransform(), {50, 50, 100, 100});
    Tap({100, 100});
    // Enter and exit go from the deepest object up; the parent is entered too.
    EXPECT_EQ((Events{"Child:enter", "First:enter", "Child:down", "Child:up", "Child:click", "Child:exit",
                      "First:exit"}),
              Journal());
    EXPECT_TRUE(Of("Second").empty());
    (void)second;
}

TEST_F(PointerRoutingTest, NestedCanvasWithOverrideSortingTakesItsOwnPlace) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Target("Blocker", high, {0, 0, 1080, 1920});
    GameObject* button = Target("Button", low, {0, 0, 200, 200});
    Tap({100, 100});
    EXPECT_TRUE(Of("Button").empty());

    // Lifted above the blocker, as a tutorial does to keep one button clickable.
    auto* lifted = button->AddComponent<Canvas>();
    // The order of 10 now competes with the root canvases' 0 and 5, which places the button above
    // the blocker at 5.
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(10);
    Tap({100, 100});
    EXPECT_TRUE(Of("Button").empty()) << "a nested canvas needs a raycaster of its own";
    button->AddComponent<GraphicRaycaster>();
    Tap({100, 100});
    // The journal has not been cleared since the start, so a count of one covers all three taps:
    // only the last got through.
    EXPECT_EQ(1, std::count(Journal().begin(), Journal().end(), "Button:click"));

    // Removed again at run time: the blocker covers it once more.
    Object::DestroyImmediate(button->GetComponent<GraphicRaycaster>());
    Object::DestroyImmediate(lifted);
    // The successful tap left "Button" entries behind, which would make the emptiness check below
    // fail.
    Journal().clear();
    Tap({100, 100});
    EXPECT_TRUE(Of("Button").empty());
}

TEST_F(PointerRoutingTest, HandlersAreFoundUpTheHierarchyFromTheHitGraphic) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* button = MakeWidget("Button", canvas, {0, 0, 300, 100});
    button->AddComponent<PressRecorder>();  // no graphic of its own
    GameObject* label = MakeWidget("Label", button->GetTransform(), {0, 0, 300, 100});
    label->AddComponent<UIImage>();
    // The label is hit but has no handlers, so the events climb to its parent, the button.
    Tap({150, 50});
    EXPECT_EQ((Events{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}), Journal());

    Journal().clear();
    Tap({150, 150});  // beside the label: nothing there catches the pointer
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PointerRoutingTest, AClickNeedsThePressToBeginAndEndOnTheSameObject) {
    Canvas* canvas = MakeCanvas("Canvas");
    Target("A", canvas, {0, 0, 200, 200});
    GameObject* b = Target("B", canvas, {300, 0, 200, 200});
    Press({100, 100});
    MoveTo({400, 100});
    Release({400, 100});
    // The up event goes to A, where the press began, though the pointer is over B. B sees only
    // enter and exit, and neither gets a click.
    EXPECT_EQ((Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}), Journal());

    // The pressed object going away mid-press is told nothing more.
    Journal().clear();
    Press({400, 100});
    b->SetActive(false);
    Release({400, 100});
    EXPECT_EQ((Events{"B:enter", "B:down"}), Journal());
}

TEST_F(PointerRoutingTest, DraggingPastTheThresholdLetsGoOfThePressAndDragsTheListBelow) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* list = MakeWidget("List", canvas, {0, 0, 600, 600});
    list->AddComponent<UIImage>();
    list->AddComponent<DragRecorder>();
    // The item handles presses but not drags, and the list handles drags but not presses, so one
    // gesture can pass from one to the other.
    Target("Item", list->GetTransform(), {0, 0, 600, 100});

    // Within the threshold (10 screen pixels = 20 reference pixels) it is still a click.
    Press({100, 50});
    // Ten reference pixels are five on the screen, half the threshold.
    MoveTo({110, 50});
    Release({110, 50});
    EXPECT_EQ((Events{"Item:enter", "Item:down", "Item:up", "Item:click", "Item:exit"}), Journal());

    Journal().clear();
    Press({100, 50});
    // This move of 40 reference pixels is 20 on the screen, past the threshold, so the item gets
    // its up event, without a click, before the drag begins. At y = 90 the pointer is still on the
    // item; the next move, to y = 150, leaves it and adds its exit.
    MoveTo({100, 90});
    MoveTo({100, 150});
    Release({100, 150});
    EXPECT_EQ((Events{"Item:enter", "Item:down", "Item:up", "List:beginDrag", "List:drag", "Item:exit",
                      "List:drag", "List:endDrag"}),
              Journal());
}

TEST_F(PointerRoutingTest, CanvasGroupAlphasMultiplyIntoWhatIsDrawn) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* outer = MakeWidget("Outer", canvas, {0, 0, 500, 500});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = MakeWidget("Inner", outer->GetTransform(), {0, 0, 500, 500});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = MakeWith<UIImage>("Image", inner->GetTransform(), {0, 0, 100, 100});
    image->SetColor({1, 0, 0, 0.8f});
    // 0.8 * 0.5 * 0.5 = 0.2: both groups count. They scale alpha only, so red stays at 1.
    EXPECT_NEAR(0.2f, image->DrawColor().a, 1e-6f);
    EXPECT_EQ(1.0f, image->DrawColor().r);
    // A disabled group drops out of the product, leaving 0.8 * 0.5 = 0.4.
    inner->GetComponent<CanvasGroup>()->SetEnabled(false);
    EXPECT_NEAR(0.4f, image->DrawColor().a, 1e-6f);
}

}  // namespace
}  // namespace engine
