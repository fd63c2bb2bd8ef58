#include "content/art/BuildSpriteAtlas.h"

#include "content/art/ClawArt.h"
#include "content/art/EffectArt.h"
#include "content/art/GiftArt.h"
#include "content/art/IconArt.h"
#include "content/art/ItemArt.h"
#include "content/art/MachineArt.h"
#include "content/art/ShaftArt.h"
#include "content/art/SkyArt.h"
#include "content/art/ToyArt.h"
#include "content/art/UiArt.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace content {

std::vector<ArtPiece> AllArtPieces() {
    std::vector<ArtPiece> pieces;
    AddToyArt(pieces);
    AddClawArt(pieces);
    AddShaftArt(pieces);
    AddMachineArt(pieces);
    AddItemArt(pieces);
    AddIconArt(pieces);
    AddUiArt(pieces);
    AddEffectArt(pieces);
    AddGiftArt(pieces);
    AddSkyArt(pieces);
    return pieces;
}

engine::SpriteAtlas BuildSpriteAtlas() {
    std::vector<ArtPiece> pieces = AllArtPieces();
    std::vector<engine::SpriteSource> sources(pieces.size());
    std::atomic<size_t> next{0};
    // Pieces are independent, so each worker takes the next one until none is left.
    auto work = [&] {
        for (size_t i = next++; i < pieces.size(); i = next++) {
            const ArtPiece& piece = pieces[i];
            engine::Image canvas(piece.width, piece.height);
            engine::Painter painter(canvas);
            piece.draw(painter);
            sources[i] = {std::string(piece.name), std::move(canvas), piece.pivot, piece.pixelsPerUnit,
                          piece.border};
        }
    };
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
        work();
    }
    engine::SpriteAtlas atlas;
    atlas.Pack(std::move(sources));
    return atlas;
}

}  // namespace content
