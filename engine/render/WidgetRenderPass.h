#pragma once

#include "engine/widgets/internal/WidgetDrawList.h"

#include <vector>

namespace engine {

class DrawList;
class RawImage;
class Text;
class UIImage;
struct Sprite;

// Draws the widgets of the enabled canvases into a frame (canvases by sorting layer and order, each
// in hierarchy order), as the renderer's canvas pass: images (simple, 9-sliced, filled), raw images
// (TextureLibrary pictures, else atlas sprites of that name, else plain colour) and texts laid out
// exactly as the widgets lay them out for hit tests, with rich-text colours and bold.
class WidgetRenderPass {
public:
    // Makes every renderer draw the canvases (Renderer::SetCanvasPass) and widget text measure with
    // the renderer's font (TextMeasurer::SetCurrent). Call once at start-up, before scenes are built.
    static void Install();
    // Undoes Install.
    static void Uninstall();

    // Appends the canvases to `list` (what the installed pass does every frame).
    void Append(DrawList& list);

private:
    void AppendImage(DrawList& list, const internal::WidgetDrawItem& item, const UIImage& image,
                     Color color) const;
    void AppendSliced(DrawList& list, const internal::WidgetDrawItem& item, const Sprite& sprite, Rect rect,
                      Color color) const;
    void AppendRawImage(DrawList& list, const internal::WidgetDrawItem& item, const RawImage& image,
                        Color color) const;
    void AppendText(DrawList& list, const internal::WidgetDrawItem& item, const Text& text,
                    Color color) const;

    std::vector<internal::WidgetDrawItem> _items;
};

}  // namespace engine
