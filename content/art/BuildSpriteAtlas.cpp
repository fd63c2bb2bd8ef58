/*
 * Gathers the art pieces from the separate drawing modules and turns each into a recipe for the
 * sprite atlas. Packing takes only the recipes, so the drawing functions must stay usable after
 * the list of pieces is gone.
 */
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
    std::vector<engine::SpriteRecipe> recipes;
    // The temporary list lives until the loop ends, and the non-const reference lets each drawing
    // function be moved out of it.
    for (ArtPiece& piece : AllArtPieces()) {
        recipes.push_back({.name = std::string(piece.name),
                           .width = piece.width,
                           .height = piece.height,
                           .draw =
                               [draw = std::move(piece.draw)](engine::Image& canvas) {
                                   // Recipes are handed an Image while pieces draw through a
                                   // Painter, so each call wraps the canvas in a painter of its
                                   // own. The closure owns its drawing function, which may run on
                                   // another thread and so should not touch shared mutable state.
                                   engine::Painter painter(canvas);
                                   draw(painter);
                               },
                           .pivot = piece.pivot,
                           .pixelsPerUnit = piece.pixelsPerUnit,
                           .border = piece.border});
    }
    engine::SpriteAtlas atlas;
    atlas.PackRecipes(std::move(recipes));
    return atlas;
}

}  // namespace content
