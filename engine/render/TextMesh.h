#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/RichTextLayout.h"
#include "engine/runtime/Math.h"

#include <string>

namespace engine {

// Text drawn in the world at its object's position (the anchor point), turning and scaling with it.
// A line is CharacterSize() x FontSize() / 10 world units high, so size 10 at character size 1 is
// one unit. Rich-text tags apply when RichText() is on.
class TextMesh final : public Drawable {
public:
    TextMesh() : Drawable(Kind::Text) {}
    explicit TextMesh(std::string text) : Drawable(Kind::Text), _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // Nominal font size (points of a 10-per-unit grid); values below 1 count as 1.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = std::max(size, 1); }
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }
    // Height of one line in world units, before the transform's scale.
    float LineHeight() const { return _characterSize * static_cast<float>(_fontSize) * 0.1f; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }

    // Which point of the text block sits on the object's position.
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor) { _anchor = anchor; }
    // How lines of different lengths line up.
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    void Describe(nlohmann::json& state) const override;

private:
    std::string _text;
    int _fontSize = 10;
    float _characterSize = 1.0f;
    float _lineSpacing = 1.0f;
    Color _color = Color::White();
    bool _bold = false;
    bool _richText = true;
    TextAnchor _anchor = TextAnchor::UpperLeft;
    TextAlignment _alignment = TextAlignment::Left;
};

}  // namespace engine
