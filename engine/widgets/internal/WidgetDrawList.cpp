/*
 * Flattens the enabled canvases into a list of graphics in paint order, back to front, and picks
 * the topmost one under a point. Collect gathers the sorting roots, sorts them and walks each tree
 * depth first, and on the way down VisitTree passes along the frame, alpha, pointer blocking and
 * clip. RaycastTop rebuilds the same list and searches it from the end, so what receives the
 * pointer agrees with what is painted on top.
 */
#include "engine/widgets/internal/WidgetDrawList.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine::internal {
namespace {

// The widget components of one object.
struct Node {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    ScrollRect* scroll = nullptr;
};

// What a branch inherits from above.
struct Inherited {
    float alpha = 1.0f;
    bool blocks = true;      // no canvas group above lets the pointer through
    bool raycaster = false;  // the nearest canvas has an enabled raycaster
    // No value means unclipped, which differs from an empty rect, where nothing shows.
    std::optional<Rect> clip;
};

// Rects that do not meet give a size of 0, not a negative one: spans 0..100 and 150..250 have left
// 150 and right 100, so the width becomes 0.
Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

std::optional<Rect> CutTo(const std::optional<Rect>& clip, const Rect& area) {
    return clip ? Intersection(*clip, area) : area;
}

// The part of the screen a scroll view shows its content in.
std::optional<Rect> ViewportClip(const ScrollRect* scroll, const std::optional<Rect>& clip) {
    if (scroll == nullptr || !scroll->Enabled() || scroll->Viewport() == nullptr) return clip;
    return CutTo(clip, scroll->Viewport()->ScreenRect());
}

// Sorts an object's components in one pass instead of one search per type. The typeid tests match
// exact classes, so a class derived from one of them falls through to the Graphic test.
Node ReadNode(const GameObject* object) {
    Node node;
    const auto& components = object->Components();
    // The Transform always comes first.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* component = components[i].get();
        const std::type_info& type = typeid(*component);
        if (type == typeid(RectTransform)) {
            node.rect = static_cast<RectTransform*>(component);
        } else if (type == typeid(Canvas)) {
            node.canvas = static_cast<Canvas*>(component);
        } else if (type == typeid(CanvasGroup)) {
            node.group = static_cast<CanvasGroup*>(component);
        } else if (type == typeid(GraphicRaycaster)) {
            node.raycaster = static_cast<GraphicRaycaster*>(component);
        } else if (type == typeid(ScrollRect)) {
            node.scroll = static_cast<ScrollRect*>(component);
        } else if (node.graphic == nullptr) {
            // Graphic is a base class, so this needs a dynamic_cast. It is skipped once a graphic
            // is found, which makes the first one count.
            node.graphic = dynamic_cast<Graphic*>(component);
        }
    }
    return node;
}

bool HasRaycaster(const Node& node) {
    return node.raycaster != nullptr && node.raycaster->Enabled();
}

// Paints the object's own graphic before its children, so children land on top. `inherited` comes
// by value: changes made here reach the branch below but not the siblings.
void VisitTree(const GameObject* object, const RectTransform::Frame& frame, Inherited inherited,
               const Node& node, std::vector<WidgetDrawItem>& items) {
    // Applied before the graphic is added, so a group also affects the graphic on its own object.
    if (node.group != nullptr && node.group->Enabled()) {
        inherited.alpha *= node.group->Alpha();
        inherited.blocks = inherited.blocks && node.group->BlocksRaycasts();
    }
    if (node.graphic != nullptr && node.graphic->Enabled()) {
        bool raycastable = inherited.raycaster && inherited.blocks && node.graphic->RaycastTarget();
        items.push_back({node.graphic, frame, inherited.alpha, raycastable, inherited.clip});
    }
    // Set after the object's own graphic was added: a scroll view's background keeps the outer
    // clip and just its children are cut to the viewport.
    inherited.clip = ViewportClip(node.scroll, inherited.clip);
    for (const Transform* childTransform : object->GetTransform()->Children()) {
        const GameObject* child = childTransform->GetGameObject();
        // Skips the whole branch, not just this object.
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        Node childNode = ReadNode(child);
        Inherited below = inherited;
        if (childNode.canvas != nullptr) {
            // A canvas with override sorting is drawn as a list of its own.
            if (!childNode.canvas->Enabled() || childNode.canvas->OverrideSorting()) continue;
            // Replaces the flag instead of combining it: a nested canvas without an enabled
            // raycaster takes no pointer, even inside one that does.
            below.raycaster = HasRaycaster(childNode);
        }
        // An object without a RectTransform hands its parent's frame on, so widgets below it are
        // still placed.
        RectTransform::Frame childFrame = childNode.rect != nullptr ? childNode.rect->PlaceIn(frame) : frame;
        VisitTree(child, childFrame, below, childNode, items);
    }
}

// Scene position, then sibling indices from the root down: orders objects as the hierarchy lists them.
std::vector<int> HierarchyKey(const GameObject* object) {
    // Built from the object upward and then reversed. A child at index 1 under a root at index 2
    // in the first scene collects {1, 2, 0} and ends as {0, 2, 1}.
    std::vector<int> key;
    for (const Transform* at = object->GetTransform(); at != nullptr; at = at->Parent()) {
        key.push_back(at->GetSiblingIndex());
    }
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // A scene that is not in the loaded list gets the list's size as its position and sorts after
    // the others.
    key.push_back(
        static_cast<int>(std::find(scenes.begin(), scenes.end(), object->GetScene()) - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// The sort keys of one canvas, read once before sorting so that comparisons need not walk the
// hierarchy again.
struct SortingRoot {
    Canvas* canvas;
    int layer;
    int order;
    std::vector<int> hierarchy;

    bool operator<(const SortingRoot& other) const {
        if (layer != other.layer) return layer < other.layer;
        if (order != other.order) return order < other.order;
        // Compares element by element. An ancestor's key is a prefix of its descendant's and sorts
        // first, so at equal layer and order a nested canvas is drawn over the one around it.
        return hierarchy < other.hierarchy;
    }
};

// Screen pixels of a root canvas's area: a canvas that keeps a safe area draws nothing in it.
std::optional<Rect> RootClip(const Canvas* root) {
    if (root->IgnoresSafeArea()) return std::nullopt;
    const RectTransform::Frame frame = root->ScreenFrame();
    const Rect area = frame.rect;
    const Vector2 a = frame.toScreen.Apply({area.x, area.y});
    const Vector2 b = frame.toScreen.Apply({area.x + area.width, area.y + area.height});
    // The transform may flip an axis, so either corner can hold the smaller value: (0, 600) and
    // (800, 0) give a rect at (0, 0) of 800 by 600.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A root canvas is cut to its area; a nested canvas that sorts on its own is drawn whole, above the
// scroll views it sits in (a card a tutorial lifts above its shade stays in reach).
std::optional<Rect> ClipOf(const Canvas* canvas) {
    return canvas->IsRootCanvas() ? RootClip(canvas) : std::nullopt;
}

void CollectRoot(Canvas* canvas, std::vector<WidgetDrawItem>& items) {
    const GameObject* object = canvas->GetGameObject();
    Node node = ReadNode(object);
    Inherited inherited;
    // A nested sorting root starts its walk in the middle of a tree, so the effect of the canvas
    // groups above it has to be fetched here. Its own group is left to VisitTree; counting it here
    // as well would apply its alpha twice.
    if (const Transform* parent = object->GetTransform()->Parent()) {
        inherited.alpha = CanvasGroup::AlphaAt(parent->GetGameObject());
        inherited.blocks = CanvasGroup::BlocksRaycastsAt(parent->GetGameObject());
    }
    inherited.raycaster = HasRaycaster(node);
    inherited.clip = ClipOf(canvas);
    // A nested canvas is placed by its RectTransform, as VisitTree is not coming down from its
    // parent with a frame.
    RectTransform::Frame frame = canvas->IsRootCanvas()
                                     ? canvas->ScreenFrame()
                                     : RectTransform::Ensure(canvas->GetGameObject())->ComputeFrame();
    VisitTree(object, frame, inherited, node, items);
}

}  // namespace

void WidgetDrawList::Collect(std::vector<WidgetDrawItem>& items) {
    // Replaces the caller's old contents, so the same vector can be passed again and keep its
    // capacity.
    items.clear();
    // Kept between calls to reuse its storage, and cleared first because the canvas pointers from
    // the last call may be stale.
    static std::vector<SortingRoot>* roots = new std::vector<SortingRoot>();
    roots->clear();
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        if (canvas->IsSortingRoot()) {
            roots->push_back({canvas, canvas->SortingLayerRank(), canvas->SortingOrder(),
                              HierarchyKey(canvas->GetGameObject())});
        }
    }
    std::sort(roots->begin(), roots->end());
    for (const SortingRoot& root : *roots) CollectRoot(root.canvas, items);
}

// Alpha is not consulted: a fully faded graphic still takes the pointer unless its group stops
// blocking or it is no raycast target.
Graphic* WidgetDrawList::RaycastTop(Vector2 screenPoint) {
    static std::vector<WidgetDrawItem>* items = new std::vector<WidgetDrawItem>();
    Collect(*items);
    for (auto it = items->rbegin(); it != items->rend(); ++it) {
        // The clip is in screen pixels and is tested directly, while the graphic's rect is in its
        // own space and needs the point converted first.
        if (!it->raycastable || (it->clip && !it->clip->Contains(screenPoint))) continue;
        // A transform without an inverse, such as one scaled to zero, cannot be hit, and the
        // search goes on with the graphics beneath.
        std::optional<Affine2D> toLocal = it->frame.toScreen.Inverse();
        if (toLocal && it->frame.rect.Contains(toLocal->Apply(screenPoint))) return it->graphic;
    }
    return nullptr;
}

}  // namespace engine::internal
