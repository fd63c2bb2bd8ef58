/*
 * Expands a short list of hex colour stops into a dense table, so that finding a depth's colour is
 * plain indexing. CreateColors blends neighbouring stops read by ParseHtmlColor, and ColorAt looks
 * entries up; until CreateColors has run, the lookup has only white to give.
 */
#include "game/core/GameColors.h"

#include "engine/runtime/Log.h"

#include <charconv>

namespace Zentrik {

const std::vector<std::string> GameColors::_colorString = {
    "#76D1E7", "#1C87C6", "#0575be", "#0463a1", "#036085", "#2d0c40", "#3d0000", "#3b0e00", "#1a0001",
};

void GameColors::CreateColors() {
    engine::Log::Info("CreateColors ");
    const int n = static_cast<int>(_colorString.size());
    // Integer division: 9 stops give 10000 / 9 = 1111, so t grows by 1/1111 per entry.
    const float step = 1.0f / static_cast<float>(10000 / n);
    int k = 0;
    float t = 0.0f;
    Colors.clear();
    Colors.reserve(10001);
    for (int i = 0; i <= 10000; ++i) {
        // Keeps k + 1 a valid index: when the pair 7-8 is used up k becomes 8, and stepping back
        // to 7 blends that pair again from its start.
        if (k + 1 >= n) k -= 1;
        engine::Color a =
            ParseHtmlColor(_colorString[static_cast<size_t>(k)]).value_or(engine::Color::Black());
        engine::Color b =
            ParseHtmlColor(_colorString[static_cast<size_t>(k + 1)]).value_or(engine::Color::Black());
        float next = t + step;
        // Uses the advanced t, so entry 0 already lies one step past the first stop.
        Colors.push_back({engine::Color::Lerp(a, b, engine::Mathf::Clamp01(next)), i});
        if (next >= 1.0f) {
            t = 0.0f;
            k += 1;
        } else {
            t = next;
        }
    }
}

engine::Color GameColors::ColorAt(int depth) const {
    if (Colors.empty()) return engine::Color::White();
    if (depth >= 0 && static_cast<size_t>(depth) < Colors.size())
        return Colors[static_cast<size_t>(depth)].Color;
    if (!_warnedOutOfRange) {
        _warnedOutOfRange = true;
        engine::Log::Warning(engine::Log::Format(
            "GameColors: no colour for depth {0} (the table covers 0 to {1}); using the nearest entry", depth,
            Colors.size() - 1));
    }
    return depth < 0 ? Colors.front().Color : Colors.back().Color;
}

std::optional<engine::Color> GameColors::ParseHtmlColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* begin = text.data() + 1 + i * 2;
        auto [end, error] = std::from_chars(begin, begin + 2, channels[i], 16);
        // The end check rejects a pair such as "1G", where only the first digit parses. With 7
        // characters the loop stops after blue and alpha stays 255.
        if (error != std::errc() || end != begin + 2) return std::nullopt;
    }
    return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace Zentrik
