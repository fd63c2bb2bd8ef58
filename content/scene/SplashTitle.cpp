/*
 * Builds one text label from the "splash" section of the layout. Font size, position and size have
 * no default here, so a missing section only leaves an empty object in which the required reads
 * find nothing.
 */
#include "content/scene/SplashTitle.h"

#include "content/scene/WidgetKit.h"

namespace content {

engine::Text* BuildSplashTitle(engine::Transform* parent, const SceneAssets& assets) {
    const nlohmann::json layout = assets.Layout().value("splash", nlohmann::json::object());
    return WidgetKit::Label({.name = "Title",
                             .parent = parent,
                             .text = assets.Text("gameTitle"),
                             .fontSize = Require<int>(layout, "titleFontSize"),
                             .position = RequireVector2(layout, "titlePosition"),
                             .size = RequireVector2(layout, "titleSize"),
                             .colour = assets.Colour("gold")});
}

}  // namespace content
