#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/widgets/RectTransform.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a root canvas turns reference pixels into screen pixels.
enum class CanvasScaleMode {
    // 2^lerp(log2(W / refW), log2(H / refH), match): match 0 follows the width, 1 the height, 0.5
    // splits the difference, so a taller or wider screen shows a little more than the reference.
    MatchWidthOrHeight,
    // min(W / refW, H / refH): the whole reference area stays visible.
    Fit,
};

// Strips along the screen's edges, in default reference pixels, that a root canvas keeps clear: a
// banner's height at the bottom, so nothing a player reads or presses lies under it.
struct SafeAreaInsets {
    float bottom = 0.0f;
    float top = 0.0f;
};

// A screen-space surface for widgets. A root canvas (no canvas above it) covers the screen less the
// safe area: its rect is that area divided by its scale factor, so it measures about 1080 x 1920
// reference pixels whatever the window. A canvas that draws the strips themselves (a banner, a
// full-screen ad) ignores the safe area. A nested canvas is laid out as any widget; with override sorting it draws and
// takes input in its own layer and order, else as part of its parent canvas in hierarchy order.
// Only canvases with an enabled GraphicRaycaster take pointer input.
class Canvas final : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    // 0 (follow the width) .. 1 (follow the height); default 0.5.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = Mathf::Clamp01(match); }

    // Screen pixels per reference pixel, from the root canvas's settings and the current screen.
    float ScaleFactor() const;
    // Root canvas: the screen in reference pixels. Nested: its rect's size.
    Vector2 Size() const;
    // The root canvas's frame: reference pixels, origin at the screen's centre, y up.
    RectTransform::Frame ScreenFrame() const;

    bool IgnoresSafeArea() const { return _ignoresSafeArea; }
    void SetIgnoresSafeArea(bool ignores) { _ignoresSafeArea = ignores; }

    // True when no ancestor carries a canvas.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The nearest canvas above this one, or null.
    Canvas* ParentCanvas() const;

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    // Layer and order apply to root canvases and to nested ones with override sorting.
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Draws and sorts on its own: a root canvas, or one with override sorting.
    bool IsSortingRoot() const { return _overrideSorting || IsRootCanvas(); }
    // The canvas whose layer and order this one uses: itself when it is a sorting root.
    const Canvas* SortingCanvas() const;
    // Position of the effective sorting layer among SortingLayers() (unknown names count as the first).
    int SortingLayerRank() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& state) const override;

    // The scale factor a root canvas with these settings has on a `screen`-sized surface.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, CanvasScaleMode mode, float match);
    // The default settings (1080 x 1920, match 0.5) on the current screen; what scripts convert with.
    static float DefaultScaleFactor();
    // The frame of a default root canvas on the current screen.
    static RectTransform::Frame DefaultScreenFrame();

    // The safe area every root canvas keeps clear unless it ignores it; none until set.
    static void SetSafeAreaInsets(SafeAreaInsets insets);
    static SafeAreaInsets SafeArea();

    // Sorting layer names, back to front; default {"Default"}.
    static void SetSortingLayers(std::vector<std::string> backToFront);
    static const std::vector<std::string>& SortingLayers();
    static int SortingLayerRankOf(std::string_view name);

    // Every enabled canvas on an active object, in the order they were enabled. Valid until a canvas
    // is enabled or disabled.
    static const std::vector<Canvas*>& EnabledCanvases();

private:
    static RectTransform::Frame FrameFor(float scale, SafeAreaInsets insets);

    Vector2 _referenceResolution = kReferenceResolution;
    CanvasScaleMode _scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float _match = 0.5f;
    bool _overrideSorting = false;
    bool _ignoresSafeArea = false;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
};

}  // namespace engine
