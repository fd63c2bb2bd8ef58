/*
 * Computes how canvases map reference pixels to screen pixels and which canvas decides scale and
 * sorting. Scale and safe-area choices are read from the root canvas, found by climbing the
 * hierarchy, and FrameFor turns them into a rect plus an affine map. The enabled canvases, the
 * layer names and the insets are process-wide state shared by all canvases. Nothing is cached
 * here, so a changed screen size or setting shows in the next call.
 */
#include "engine/widgets/Canvas.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
    // Never deleted, so a canvas torn down during program exit can still unregister itself.
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

std::vector<std::string>& Layers() {
    static auto* layers = new std::vector<std::string>{"Default"};
    return *layers;
}

void Unregister(Canvas* canvas) {
    std::erase(Registry(), canvas);
}

SafeAreaInsets& Insets() {
    static SafeAreaInsets insets;
    return insets;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, CanvasScaleMode mode, float match) {
    // Falling back to 1 keeps the logarithms below defined and spares FrameFor a division by zero.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    if (mode == CanvasScaleMode::Fit) return std::min(byWidth, byHeight);
    // Blending logarithms gives a weighted geometric mean: ratios 2 and 1 at match 0.5 give 2^0.5,
    // about 1.41, where Fit would give 1.
    return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), match));
}

float Canvas::DefaultScaleFactor() {
    return ScaleFactorFor(ScreenSize(), kReferenceResolution, CanvasScaleMode::MatchWidthOrHeight, 0.5f);
}

RectTransform::Frame Canvas::FrameFor(float scale, SafeAreaInsets insets) {
    Vector2 screen = ScreenSize();
    // The strips scale as the banner does, with the default canvas; never more than the screen.
    float toPixels = DefaultScaleFactor();
    float bottom = std::clamp(insets.bottom * toPixels, 0.0f, screen.y);
    // The bottom strip is clamped first and the top gets at most what remains, so the height left
    // over can't go negative.
    float top = std::clamp(insets.top * toPixels, 0.0f, screen.y - bottom);
    Vector2 size = Vector2{screen.x, screen.y - bottom - top} / scale;
    float centreY = top + (screen.y - bottom - top) * 0.5f;
    // The negative y scale turns y-up reference space into y-down pixels. With a 1080 x 1920
    // screen, scale 1 and a 120 pixel bottom strip, the rect is 1080 x 1800 and its centre lands
    // at y = 900.
    return {Affine2D{scale, 0.0f, 0.0f, -scale, screen.x * 0.5f, centreY},
            Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

RectTransform::Frame Canvas::DefaultScreenFrame() {
    return FrameFor(DefaultScaleFactor(), Insets());
}

void Canvas::SetSafeAreaInsets(SafeAreaInsets insets) {
    Insets() = insets;
}

SafeAreaInsets Canvas::SafeArea() {
    return Insets();
}

float Canvas::ScaleFactor() const {
    // A nested canvas's own resolution, mode and match have no effect; the root's are used.
    const Canvas* root = RootCanvas();
    return ScaleFactorFor(ScreenSize(), root->_referenceResolution, root->_scaleMode, root->_match);
}

Vector2 Canvas::Size() const {
    if (IsRootCanvas()) {
        Rect area = ScreenFrame().rect;
        return {area.width, area.height};
    }
    const auto* rect = GetComponent<RectTransform>();
    return rect != nullptr ? rect->Size() : Vector2{};
}

RectTransform::Frame Canvas::ScreenFrame() const {
    const Canvas* root = RootCanvas();
    return FrameFor(ScaleFactor(), root->_ignoresSafeArea ? SafeAreaInsets{} : Insets());
}

Canvas* Canvas::ParentCanvas() const {
    // The search starts at the parent object so that this canvas can't find itself, which would
    // keep RootCanvas looping forever.
    Transform* parent = GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    auto* root = const_cast<Canvas*>(this);
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    return root;
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* at = this;
    // Climbs to the nearest canvas with override sorting, or stops at the root whatever its flag
    // says.
    while (!at->_overrideSorting) {
        const Canvas* parent = at->ParentCanvas();
        if (parent == nullptr) break;
        at = parent;
    }
    return at;
}

int Canvas::SortingLayerRank() const {
    return SortingLayerRankOf(SortingCanvas()->_sortingLayerName);
}

void Canvas::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    Unregister(this);
}

void Canvas::OnDestroy() {
    // Erasing a pointer that is not listed does nothing, so this may follow OnDisable.
    Unregister(this);
}

void Canvas::Describe(nlohmann::json& state) const {
    state["sortingLayer"] = _sortingLayerName;
    state["sortingOrder"] = _sortingOrder;
    state["overrideSorting"] = _overrideSorting;
    state["scaleFactor"] = ScaleFactor();
}

void Canvas::SetSortingLayers(std::vector<std::string> backToFront) {
    Layers() = std::move(backToFront);
}

const std::vector<std::string>& Canvas::SortingLayers() {
    return Layers();
}

int Canvas::SortingLayerRankOf(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    // The first match wins for duplicate names; unknown names share rank 0 with the backmost
    // layer.
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

const std::vector<Canvas*>& Canvas::EnabledCanvases() {
    return Registry();
}

}  // namespace engine
