/*
 * Draws the summaries of one or more runs as a column of panels and saves them as one image. Write
 * checks the style, PanelsOf turns the summaries into plain series, and a Painter lays out each
 * panel in turn. DrawPanel first sets the plot area and the scales that the other drawing methods
 * read through At. Shapes and texts only collect in a single draw list, which is rendered once, in
 * Save.
 */
#include "app/simulate/SummaryChart.h"

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "game/core/GameColors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace app {
namespace {

using engine::Color;
using engine::Vector2;
using Values = std::vector<std::optional<double>>;

// In pixels along the line; dash and gap together repeat every 23.
constexpr float kDash = 14.0f;
constexpr float kDashGap = 9.0f;
constexpr float kLegendSwatch = 30.0f;
constexpr float kLighter = 0.5f;  // the first of two runs is drawn at this opacity

// The chart's numbers and colours, read once from the style object.
struct Style {
    // The width is that of the whole image, the height that of one panel; Write multiplies the
    // height by the number of panels.
    int width = 0;
    int panelHeight = 0;
    // The margins of each panel around its plot. The right one also holds the legend, the bottom
    // one the day numbers and the word "day".
    float left = 0, right = 0, top = 0, bottom = 0;
    int titleSize = 0, labelSize = 0, tickSize = 0;
    float lineWidth = 0;
    // The number of intervals wanted on the value axis; NiceStep may settle on fewer.
    int ticks = 0;
    Color background, axis, grid, text;
    // PanelsOf picks from these by position: by source in the coins panel, by run in the depth
    // panel.
    std::vector<Color> series;
    float bandAlpha = 0;

    // A missing member, a wrong type and a bad colour all throw something derived from
    // std::exception, so one catch turns each into `error` and the half-filled style is dropped.
    static std::optional<Style> From(const nlohmann::json& json, std::string& error) {
        Style style;
        try {
            style.width = json.at("width");
            style.panelHeight = json.at("panelHeight");
            const nlohmann::json& margin = json.at("margin");
            style.left = margin.at("left");
            style.right = margin.at("right");
            style.top = margin.at("top");
            style.bottom = margin.at("bottom");
            style.titleSize = json.at("titleSize");
            style.labelSize = json.at("labelSize");
            style.tickSize = json.at("tickSize");
            style.lineWidth = json.at("lineWidth");
            style.ticks = json.at("ticks");
            style.bandAlpha = json.at("bandAlpha");
            style.background = ColourOf(json.at("background"));
            style.axis = ColourOf(json.at("axis"));
            style.grid = ColourOf(json.at("grid"));
            style.text = ColourOf(json.at("text"));
            for (const nlohmann::json& colour : json.at("series")) style.series.push_back(ColourOf(colour));
        } catch (const std::exception& problem) {
            error = fmt::format("the chart's style in simulation.json is wrong: {}", problem.what());
            return std::nullopt;
        }
        // The layout relies on these: the plot needs a width above 0 and NiceStep divides by
        // `ticks`.
        if (style.series.size() < 5 || style.width <= style.left + style.right || style.ticks < 1) {
            error = "the chart's style in simulation.json needs five series colours and room for the plot";
            return std::nullopt;
        }
        return style;
    }

    // Throws instead of returning an error, so that From can read colours in a row and handle
    // failures in its catch.
    static Color ColourOf(const nlohmann::json& value) {
        const std::optional<Color> colour = Zentrik::GameColors::ParseHtmlColor(value.get<std::string>());
        if (!colour) throw std::invalid_argument(fmt::format("{} is not a colour", value.dump()));
        return *colour;
    }
};

// One line of a panel, its values indexed by day. An empty value is a gap in the line, not a zero.
struct Series {
    std::string label = {};
    Color colour = {};
    Values values = {};
    Values low = {};  // with `high`: a band drawn under the line
    Values high = {};
    bool dashed = false;
};

struct Panel {
    std::string title;
    std::string yLabel;
    std::vector<Series> series;
};

// Whole numbers with K, M, B and T for thousands, millions, billions and trillions.
std::string Abbreviated(double value) {
    static constexpr const char* kUnits[] = {"", "K", "M", "B", "T"};
    int unit = 0;
    // 1250000 is divided twice to 1.25, rounded to 1.3 and shown as "1.3M". The unit stops at T,
    // so 5e15 reads "5000T".
    while (std::fabs(value) >= 1000.0 && unit < 4) {
        value /= 1000.0;
        ++unit;
    }
    std::string text = Summary::FormatNumber(std::round(value * 10.0) / 10.0);
    return text + kUnits[unit];
}

// A round step for about `ticks` intervals up to `max`.
double NiceStep(double max, int ticks) {
    // The floor of 1e-9 keeps the logarithm defined when every value is 0. For a maximum of 87 and
    // 5 ticks, raw is 17.4 and the magnitude 10, so the factor 2 gives a step of 20.
    const double raw = std::max(max, 1e-9) / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= factor * magnitude) return factor * magnitude;
    }
    // Reached only if floating-point rounding leaves `raw` just above the last factor.
    return 10.0 * magnitude;
}

// One entry per day of the summary; a figure it does not hold gives empty entries, which draw
// nothing.
Values Medians(const Summary& summary, std::string_view figure) {
    Values values;
    for (int day = 0; day < summary.Days(); ++day) values.push_back(summary.At(figure, day).median);
    return values;
}

// Keeps references to the style and the renderer, which must both outlive it. The scale members
// belong to the panel being drawn and are replaced by the next DrawPanel.
class Painter {
public:
    Painter(const Style& style, engine::SdlRenderer& renderer, int height)
        : _style(style), _renderer(renderer) {
        _list.Begin(style.width, height, style.background, nullptr);
    }

    void DrawPanel(const Panel& panel, int index, int days) {
        const float top = static_cast<float>(index * _style.panelHeight);
        _plot = {_style.left, top + _style.top, static_cast<float>(_style.width) - _style.left - _style.right,
                 static_cast<float>(_style.panelHeight) - _style.top - _style.bottom};
        // Counts the intervals between days: 30 days give 29, which puts day 29 on the right edge.
        // The minimum of 1 keeps At from dividing by 0 for a single day.
        _days = std::max(days - 1, 1);
        double max = 0.0;
        for (const Series& series : panel.series) {
            // The upper edge of the band counts too, so it stays inside the plot; the lower edge
            // cannot be above it.
            for (const Values* values : {&series.values, &series.high}) {
                for (const std::optional<double>& value : *values) max = std::max(max, value.value_or(0.0));
            }
        }
        _step = NiceStep(max, _style.ticks);
        // Rounds the top up to a whole step: a maximum of 87 with a step of 20 gives 100. At least
        // one step is kept, since At divides by this even when every value is 0.
        _max = _step * std::max(1.0, std::ceil(max / _step));
        Text(panel.title, _style.titleSize, true, {_plot.x, top + 18.0f});
        DrawAxes(days);
        // All bands go in before the lines, so that one run's band does not cover another run's
        // line.
        for (const Series& series : panel.series) DrawBand(series);
        for (const Series& series : panel.series) DrawLine(series);
        DrawLegend(panel);
        Text("day", _style.labelSize, false,
             {_plot.x + _plot.width / 2.0f - TextWidth("day", _style.labelSize) / 2.0f,
              _plot.y + _plot.height + _style.bottom - _style.labelSize - 14.0f});
        const float labelWidth = TextWidth(panel.yLabel, _style.labelSize);
        // The position is that of the unturned text: taking off half its width puts its centre at
        // 18 + labelSize / 2 from the left, halfway down the plot.
        Text(panel.yLabel, _style.labelSize, false,
             {18.0f + _style.labelSize / 2.0f - labelWidth / 2.0f, _plot.y + _plot.height / 2.0f - _style.labelSize / 2.0f},
             -90.0f);
    }

    bool Save(const std::filesystem::path& path, std::string& error) {
        _renderer.Draw(_list);
        if (_renderer.SaveScreenshot(path.string())) return true;
        error = fmt::format("cannot write {}", path.string());
        return false;
    }

private:
    // Image y grows downwards, so the value is taken off the bottom edge: 0 lies on the day axis
    // and _max on the top of the plot.
    Vector2 At(double day, double value) const {
        return {_plot.x + static_cast<float>(day / _days) * _plot.width,
                _plot.y + _plot.height - static_cast<float>(value / _max) * _plot.height};
    }

    void DrawAxes(int days) {
        // The half step of slack keeps the top grid line when repeated adding lands slightly above
        // _max.
        for (double value = 0.0; value <= _max + _step / 2.0; value += _step) {
            const Vector2 point = At(0.0, value);
            _list.AddRect({_plot.x, point.y, _plot.width, 1.0f}, _style.grid, 0.0f, {0.0f, 0.0f});
            const std::string label = Abbreviated(value);
            Text(label, _style.tickSize, false,
                 {_plot.x - 10.0f - TextWidth(label, _style.tickSize), point.y - _style.tickSize * 0.6f});
        }
        // Limits the axis to ten day numbers: 30 days are labelled every 3 (0, 3, up to 27), while
        // 10 days or fewer are all labelled.
        const int every = std::max(1, static_cast<int>(std::ceil(days / 10.0)));
        for (int day = 0; day < days; day += every) {
            const Vector2 point = At(day, 0.0);
            const std::string label = std::to_string(day);
            _list.AddRect({point.x, _plot.y + _plot.height, 1.0f, 8.0f}, _style.axis, 0.0f, {0.0f, 0.0f});
            Text(label, _style.tickSize, false,
                 {point.x - TextWidth(label, _style.tickSize) / 2.0f, _plot.y + _plot.height + 12.0f});
        }
        // The axes come after the grid so that they cover its line at 0.
        _list.AddRect({_plot.x, _plot.y, 2.0f, _plot.height}, _style.axis, 0.0f, {0.0f, 0.0f});
        _list.AddRect({_plot.x, _plot.y + _plot.height, _plot.width, 2.0f}, _style.axis, 0.0f, {0.0f, 0.0f});
    }

    void DrawBand(const Series& series) {
        if (series.low.empty()) return;
        Color colour = series.colour;
        // Multiplied, not replaced, so a series colour that is already translucent stays so.
        colour.a *= _style.bandAlpha;
        for (std::size_t day = 0; day + 1 < series.low.size(); ++day) {
            // A stretch needs both edges on both of its days; one missing value leaves out the
            // stretches on either side of it.
            if (!series.low[day] || !series.high[day] || !series.low[day + 1] || !series.high[day + 1]) continue;
            // The corners run around the outline, along the upper edge and back along the lower;
            // in another order the shape would cross itself.
            const Vector2 corners[4] = {At(day, *series.high[day]), At(day + 1, *series.high[day + 1]),
                                        At(day + 1, *series.low[day + 1]), At(day, *series.low[day])};
            _list.AddQuad(corners, {colour, colour, colour, colour});
        }
    }

    void DrawLine(const Series& series) {
        const std::size_t count = series.values.size();
        for (std::size_t day = 0; day < count; ++day) {
            if (!series.values[day]) continue;
            const Vector2 from = At(day, *series.values[day]);
            // A single day has no next day to join, so it is shown as a flat mark 8 pixels wide.
            if (count == 1) Segment(from - Vector2{4, 0}, from + Vector2{4, 0}, series.colour);
            // A missing next value breaks the line here; it resumes at the next day that has one.
            if (day + 1 >= count || !series.values[day + 1]) continue;
            const Vector2 to = At(day + 1, *series.values[day + 1]);
            series.dashed ? Dashed(from, to, series.colour) : Segment(from, to, series.colour);
        }
    }

    // Cuts the last dash at the end: over 50 pixels the dashes cover 0 to 14, 23 to 37 and 46 to
    // 50. The pattern starts afresh with each call, hence at each day.
    void Dashed(Vector2 from, Vector2 to, Color colour) {
        const Vector2 along = to - from;
        const float length = along.Length();
        if (length <= 0.0f) return;
        for (float at = 0.0f; at < length; at += kDash + kDashGap) {
            const float end = std::min(at + kDash, length);
            Segment(from + along * (at / length), from + along * (end / length), colour);
        }
    }

    void Segment(Vector2 from, Vector2 to, Color colour) {
        const Vector2 along = to - from;
        const float length = along.Length();
        if (length <= 0.0f) return;
        // Turning `along` by 90 degrees keeps its length, so dividing by that length and
        // multiplying by half the line width gives the offset from the middle to each edge.
        const Vector2 side = Vector2{-along.y, along.x} * (_style.lineWidth / 2.0f / length);
        const Vector2 corners[4] = {from + side, to + side, to - side, from - side};
        _list.AddQuad(corners, {colour, colour, colour, colour});
    }

    void DrawLegend(const Panel& panel) {
        float y = _plot.y;
        const float x = _plot.x + _plot.width + 24.0f;
        for (const Series& series : panel.series) {
            const float middle = y + _style.tickSize * 0.6f;
            // The sample is drawn by the same functions as the line, so it shows the same dashes,
            // width and opacity.
            series.dashed ? Dashed({x, middle}, {x + kLegendSwatch, middle}, series.colour)
                          : Segment({x, middle}, {x + kLegendSwatch, middle}, series.colour);
            Text(series.label, _style.tickSize, false, {x + kLegendSwatch + 10.0f, y});
            y += _style.tickSize * 1.6f;
        }
    }

    float TextWidth(const std::string& text, int size) { return _renderer.Fonts().Width(text, size, false); }

    void Text(const std::string& text, int size, bool bold, Vector2 position, float angle = 0.0f) {
        engine::DrawList::TextRun run;
        run.text = text;
        run.pixelSize = size;
        run.bold = bold;
        run.color = _style.text;
        run.position = position;
        run.angle = angle;
        run.centre = {TextWidth(text, size) / 2.0f, size / 2.0f};
        _list.AddTextRun(std::move(run));
    }

    const Style& _style;
    engine::SdlRenderer& _renderer;
    engine::DrawList _list;
    // The current panel's plot area in pixels of the whole image, with the panel's offset from the
    // top included.
    engine::Rect _plot;
    double _days = 1.0;
    double _max = 1.0;
    double _step = 1.0;
};

// One figure's medians for each run, the first of two lighter, the second dashed.
void AddRuns(Panel& panel, const std::vector<SummaryChart::Run>& runs, std::string_view figure,
             const std::string& label, Color colour) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Series series{.label = label, .colour = colour, .values = Medians(*runs[i].summary, figure)};
        // A lone run keeps the plain label and the full colour. With two runs named A and B,
        // "sessions" becomes "sessions (A)" at half opacity and "sessions (B)" dashed, both in the
        // same hue.
        if (runs.size() > 1) {
            series.label = fmt::format("{} ({})", label, runs[i].name);
            series.colour.a *= i == 0 ? kLighter : 1.0f;
            series.dashed = i == 1;
        }
        panel.series.push_back(std::move(series));
    }
}

std::vector<Panel> PanelsOf(const std::vector<SummaryChart::Run>& runs, const Style& style) {
    Panel depth{"Depth level by day (median, band from the 10th to the 90th percentile)", "depth level", {}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Summary& summary = *runs[i].summary;
        Series series{.label = runs.size() > 1 ? runs[i].name : "median",
                      .colour = style.series[i],
                      .values = Medians(summary, "depth_level"),
                      .dashed = i == 1};
        // Both edges get an entry for every day, even an empty one, because DrawBand indexes them
        // together.
        for (int day = 0; day < summary.Days(); ++day) {
            series.low.push_back(summary.At("depth_level", day).p10);
            series.high.push_back(summary.At("depth_level", day).p90);
        }
        depth.series.push_back(std::move(series));
    }
    Panel coins{"Coins earned a day, by source (median across players)", "coins", {}};
    AddRuns(coins, runs, "coins_sessions", "sessions", style.series[0]);
    AddRuns(coins, runs, "coins_offline", "offline", style.series[1]);
    AddRuns(coins, runs, "coins_daily_bonus", "daily bonus", style.series[2]);
    AddRuns(coins, runs, "coins_videos", "videos", style.series[3]);
    Panel ads{"Ads shown a day (median across players)", "ads", {}};
    AddRuns(ads, runs, "videos", "rewarded videos", style.series[0]);
    AddRuns(ads, runs, "interstitials", "interstitials", style.series[3]);
    return {depth, coins, ads};
}

}  // namespace

bool SummaryChart::Write(const std::vector<Run>& runs, const nlohmann::json& styleJson,
                         const std::filesystem::path& path, std::string& error) {
    const std::optional<Style> style = Style::From(styleJson, error);
    if (!style) return false;
    const std::vector<Panel> panels = PanelsOf(runs, *style);
    const int height = style->panelHeight * static_cast<int>(panels.size());
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::CreateOffscreen(style->width, height);
    if (!renderer) {
        error = "no offscreen renderer could be made for the chart";
        return false;
    }
    // The longest run sets the day axis of all panels, so they line up; a shorter run's lines
    // simply end earlier.
    int days = 0;
    for (const Run& run : runs) days = std::max(days, run.summary->Days());
    Painter painter(*style, *renderer, height);
    for (std::size_t i = 0; i < panels.size(); ++i) painter.DrawPanel(panels[i], static_cast<int>(i), days);
    return painter.Save(path, error);
}

}  // namespace app
