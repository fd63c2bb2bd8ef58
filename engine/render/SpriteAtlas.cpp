/*
 * Packs many pictures into one image and finds them again by name. Both pack calls filter their
 * input with KeepNamed, which also fills the name index, then let Place choose an area for each
 * picture, padding included, and record the sprites in the same order. Pack copies the pixels at
 * once; PackRecipes stores the recipes in a Pending, whose Draw runs later, from
 * DrawInBackground's thread or from Texture, and makes the image a single time. The order of
 * sources, areas, sprites and index values must stay the same throughout, since they are matched
 * by position alone.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/runtime/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <thread>

namespace engine {
namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// Skyline bottom-left packing: each box goes where its bottom edge ends up lowest, leftmost on ties.
class Skyline {
public:
    // The segments run left to right without gaps and together cover the full width; FitAt and
    // Raise rely on this. With width 8, a 4x3 box goes to (0, 0) and leaves segments {0, 3, 4} and
    // {4, 0, 4}. A 4x2 box then goes to (4, 0), where it ends at 2 instead of 5.
    explicit Skyline(int width) : _width(width), _segments{{0, 0, width}} {}

    // Top-left corner for a box of `size`, or false when it is wider than the skyline.
    bool Place(Size size, int& outX, int& outY) {
        int bestIndex = -1, bestX = 0, bestY = 0, bestTop = 0;
        for (size_t i = 0; i < _segments.size(); ++i) {
            int y = 0;
            if (!FitAt(i, size.width, y)) continue;
            int top = y + size.height;
            // The comparison uses where the box would end, not where it starts. Only the left ends
            // of segments are tried as positions.
            if (bestIndex < 0 || top < bestTop || (top == bestTop && _segments[i].x < bestX)) {
                bestIndex = static_cast<int>(i);
                bestX = _segments[i].x;
                bestY = y;
                bestTop = top;
            }
        }
        if (bestIndex < 0) return false;
        Raise(static_cast<size_t>(bestIndex), size.width, bestTop);
        _height = std::max(_height, bestTop);
        outX = bestX;
        outY = bestY;
        return true;
    }

    int Height() const { return _height; }

private:
    struct Segment {
        int x;
        int y;
        int width;
    };

    // The lowest y at which a box of `width` starting at segment `start` rests on the skyline.
    bool FitAt(size_t start, int width, int& y) const {
        if (_segments[start].x + width > _width) return false;
        y = 0;
        int remaining = width;
        // Needs no bound on i: the check above has shown that the segments from start onwards are
        // at least as wide as the box.
        for (size_t i = start; remaining > 0; ++i) {
            y = std::max(y, _segments[i].y);
            remaining -= _segments[i].width;
        }
        return true;
    }

    void Raise(size_t start, int width, int top) {
        int left = _segments[start].x, right = left + width;
        std::vector<Segment> next(_segments.begin(), _segments.begin() + static_cast<long>(start));
        next.push_back({left, top, width});
        // Segments wholly under the box disappear, and one that sticks out to the right keeps only
        // that part. Any hollow beneath the box is lost to later boxes, as the skyline holds one
        // height per column.
        for (size_t i = start; i < _segments.size(); ++i) {
            Segment s = _segments[i];
            int end = s.x + s.width;
            if (end <= right) continue;
            if (s.x < right) s = {right, s.y, end - right};
            next.push_back(s);
        }
        _segments.clear();
        for (const Segment& s : next) {
            // Neighbours of equal height become one segment, which leaves fewer starting positions
            // to try.
            if (!_segments.empty() && _segments.back().y == s.y) {
                _segments.back().width += s.width;
            } else {
                _segments.push_back(s);
            }
        }
    }

    int _width;
    std::vector<Segment> _segments;
    int _height = 0;
};

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Places boxes in the given order at `width`; false when one does not fit in `maxHeight`.
bool PackAt(int width, int maxHeight, const std::vector<Size>& boxes, const std::vector<size_t>& order,
            std::vector<PixelRect>& places, int& height) {
    Skyline skyline(width);
    // Clears what an earlier failed attempt at another width left behind. Places are stored by the
    // box's own index, not by its turn in the packing order.
    places.assign(boxes.size(), {});
    for (size_t i : order) {
        int x = 0, y = 0;
        // The skyline never gets lower, so once it passes the limit the remaining boxes cannot
        // help.
        if (!skyline.Place(boxes[i], x, y) || skyline.Height() > maxHeight) return false;
        places[i] = {x, y, boxes[i].width, boxes[i].height};
    }
    height = skyline.Height();
    return true;
}

// Copies `image` into `area` of `texture`, repeating its edge pixels out to the area's border.
void CopyExtruded(Image& texture, const Image& image, PixelRect area, int padding) {
    for (int row = 0; row < area.height; ++row) {
        // Clamping yields the repeated edges: with padding 2 and an image 3 pixels wide, columns 0
        // to 6 read source columns 0, 0, 0, 1, 2, 2, 2. The image must not be empty, which
        // KeepNamed ensures.
        int sy = std::clamp(row - padding, 0, image.Height() - 1);
        Pixel* out = texture.Row(area.y + row) + area.x;
        const Pixel* in = image.Row(sy);
        for (int col = 0; col < area.width; ++col)
            out[col] = in[std::clamp(col - padding, 0, image.Width() - 1)];
    }
}

std::shared_ptr<const SpriteAtlas>& MainSlot() {
    static std::shared_ptr<const SpriteAtlas> main;
    return main;
}

}  // namespace

// The pixels of an atlas packed from recipes: drawn once, by whichever comes first of the
// background drawing and a Texture call (which then waits for it).
struct SpriteAtlas::Pending {
    std::vector<SpriteRecipe> recipes;
    std::vector<PixelRect> areas;  // padding included, one per recipe
    int padding = 0;
    int width = 0;
    int height = 0;
    Image texture;  // made when drawn: an atlas nobody draws from holds no pixels
    std::once_flag drawn;
    // Keeps the worker from being started twice; the once flag decides who draws.
    std::atomic<bool> started{false};
    std::jthread worker;  // last: joined before the rest goes

    void Draw() {
        // A second caller blocks here until the first has finished, then returns without drawing.
        std::call_once(drawn, [this] {
            texture = Image(width, height);
            std::atomic<size_t> next{0};
            // Recipes are independent and their areas apart, so each worker takes the next one.
            auto work = [this, &next] {
                for (size_t i = next++; i < recipes.size(); i = next++) {
                    Image canvas(recipes[i].width, recipes[i].height);
                    recipes[i].draw(canvas);
                    CopyExtruded(texture, canvas, areas[i], padding);
                }
            };
            // hardware_concurrency may return 0, hence the lower bound. The calling thread works
            // too, so 8 workers means 7 helpers.
            const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
            // Declared after the counter so that the helpers are joined before it goes out of
            // scope. The join also means all pixels are written when call_once returns.
            std::vector<std::jthread> helpers;
            for (unsigned i = 1; i < workers; ++i) helpers.emplace_back(work);
            work();
        });
    }
};

// These are defined here because destroying the unique_ptr needs the complete Pending type.
SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::SpriteAtlas(SpriteAtlas&&) noexcept = default;
SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&&) noexcept = default;
SpriteAtlas::~SpriteAtlas() = default;

template <class Source, class HasPixels>
bool SpriteAtlas::KeepNamed(std::vector<Source>& sources, HasPixels hasPixels) {
    bool ok = true;
    std::vector<Source> kept;
    for (Source& source : sources) {
        if (!hasPixels(source)) {
            Log::Error(
                Log::Format("SpriteAtlas: sprite \"{0}\" has no pixels and was left out", source.name));
            ok = false;
        } else if (_index.contains(source.name)) {
            Log::Error(Log::Format("SpriteAtlas: sprite name \"{0}\" is used twice; the second was left out",
                                   source.name));
            ok = false;
        } else {
            // The index value is the position among the kept sources, which later becomes the
            // position in _sprites: of A, an empty B and C, C gets 1. The callers clear _index
            // beforehand.
            _index.emplace(source.name, kept.size());
            kept.push_back(std::move(source));
        }
    }
    sources = std::move(kept);
    return ok;
}

bool SpriteAtlas::Place(const std::vector<std::pair<int, int>>& sizes, PackOptions options,
                        std::vector<PixelRect>& places, int& width, int& height) {
    std::vector<Size> boxes;
    long long area = 0;
    int widest = 0;
    for (auto [w, h] : sizes) {
        boxes.push_back({w, h});
        area += static_cast<long long>(w) * h;
        widest = std::max(widest, w);
    }
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first, then widest; the stable sort keeps equal sizes in input order, so the same
    // input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
        return boxes[a].width > boxes[b].width;
    });

    // Narrowest power-of-two width that packs about square; failing that, any that fits.
    width = NextPowerOfTwo(std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)))));
    height = 0;
    bool packed = false;
    for (int w = width; w <= options.maxSize && !packed; w *= 2) {
        packed = PackAt(w, std::min(w, options.maxSize), boxes, order, places, height);
        if (packed) width = w;
    }
    // Matters when maxSize is not a power of two: with 1000, a 10x600 box fails at 128, 256 and
    // 512 square, then fits at width 128 with the full height allowed.
    for (int w = width; w <= options.maxSize && !packed; w *= 2) {
        packed = PackAt(w, options.maxSize, boxes, order, places, height);
        if (packed) width = w;
    }
    if (!packed) {
        Log::Error(Log::Format("SpriteAtlas: {0} sprites do not fit in {1} x {1} pixels", sizes.size(),
                               options.maxSize));
    }
    return packed;
}

bool SpriteAtlas::Pack(std::vector<SpriteSource> sources, PackOptions options) {
    _sprites.clear();
    _index.clear();
    _texture = Image();
    // Destroying the old Pending joins its worker, so this waits for any background drawing to
    // finish.
    _pending.reset();
    bool ok = KeepNamed(sources, [](const SpriteSource& source) { return !source.image.Empty(); });
    if (sources.empty()) return ok;

    const int padding = std::max(options.padding, 0);
    std::vector<std::pair<int, int>> sizes;
    for (const SpriteSource& source : sources)
        sizes.emplace_back(source.image.Width() + 2 * padding, source.image.Height() + 2 * padding);
    std::vector<PixelRect> places;
    int width = 0;
    int height = 0;
    if (!Place(sizes, options, places, width, height)) {
        // KeepNamed has already filled the index while _sprites is still empty; left in place, its
        // entries would make Find read past the end.
        _index.clear();
        return false;
    }

    _texture = Image(width, height);
    _sprites.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        SpriteSource& source = sources[i];
        CopyExtruded(_texture, source.image, places[i], padding);
        // The sprite's rect leaves out the padding: a 16x16 picture placed at (0, 0) with padding
        // 2 takes a 20x20 area and gets the rect (2, 2, 16, 16).
        PixelRect rect{places[i].x + padding, places[i].y + padding, source.image.Width(),
                       source.image.Height()};
        float ppu = source.pixelsPerUnit > 0.0f ? source.pixelsPerUnit : 100.0f;
        _sprites.push_back({std::move(source.name), rect, source.pivot, ppu, source.border});
    }
    return ok;
}

bool SpriteAtlas::PackRecipes(std::vector<SpriteRecipe> recipes, PackOptions options) {
    _sprites.clear();
    _index.clear();
    _texture = Image();
    _pending.reset();
    bool ok = KeepNamed(recipes, [](const SpriteRecipe& recipe) {
        // A recipe without a draw function is refused too, since calling an empty std::function
        // throws.
        return recipe.width > 0 && recipe.height > 0 && static_cast<bool>(recipe.draw);
    });
    if (recipes.empty()) return ok;

    const int padding = std::max(options.padding, 0);
    std::vector<std::pair<int, int>> sizes;
    for (const SpriteRecipe& recipe : recipes)
        sizes.emplace_back(recipe.width + 2 * padding, recipe.height + 2 * padding);
    auto pending = std::make_unique<Pending>();
    int width = 0;
    int height = 0;
    if (!Place(sizes, options, pending->areas, width, height)) {
        _index.clear();
        return false;
    }

    _sprites.reserve(recipes.size());
    for (size_t i = 0; i < recipes.size(); ++i) {
        const SpriteRecipe& recipe = recipes[i];
        const PixelRect& area = pending->areas[i];
        PixelRect rect{area.x + padding, area.y + padding, recipe.width, recipe.height};
        float ppu = recipe.pixelsPerUnit > 0.0f ? recipe.pixelsPerUnit : 100.0f;
        _sprites.push_back({recipe.name, rect, recipe.pivot, ppu, recipe.border});
    }
    pending->width = width;
    pending->height = height;
    pending->padding = padding;
    pending->recipes = std::move(recipes);
    // Attached only once complete; after a failed Place, _pending stays null and Texture returns
    // the empty _texture.
    _pending = std::move(pending);
    return ok;
}

void SpriteAtlas::DrawInBackground() const {
    if (_pending == nullptr || _pending->started.exchange(true)) return;
    // The thread holds the Pending and not the atlas, so its pointer survives a move of the atlas.
    Pending* pending = _pending.get();
    pending->worker = std::jthread([pending] { pending->Draw(); });
}

const Image& SpriteAtlas::Texture() const {
    if (_pending == nullptr) return _texture;
    _pending->Draw();
    return _pending->texture;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto found = _index.find(name);
    return found == _index.end() ? nullptr : &_sprites[found->second];
}

const SpriteAtlas* SpriteAtlas::Main() {
    return MainSlot().get();
}

void SpriteAtlas::SetMain(std::shared_ptr<const SpriteAtlas> atlas) {
    // If this drops the last reference to the previous atlas, that atlas is destroyed along with
    // the sprites Find returned from it.
    MainSlot() = std::move(atlas);
}

}  // namespace engine
