/*
 * Parses a scene dump once and answers questions about single objects in it. Every accessor goes
 * through Object, which walks the scenes in file order and returns the first match, so an
 * ambiguous path end gives the earliest object.
 */
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>

namespace app::test {

using nlohmann::json;

SceneDump::SceneDump(const std::string& text) : _root(json::parse(text)) {}

const json& SceneDump::Object(const std::string& pathEnd) const {
    for (const json& scene : _root["scenes"]) {
        for (const json& object : scene["objects"]) {
            const std::string path = object["path"];
            // The added slash makes the match start at a whole name: "UI/TrophyUI" finds the
            // object of exactly that path, but not "UI/TrophyUI/TrophyUI".
            if (path == pathEnd || path.ends_with("/" + pathEnd)) return object;
        }
    }
    static const json none;
    ADD_FAILURE() << "no object at " << pathEnd;
    return none;
}

bool SceneDump::Active(const std::string& pathEnd) const {
    return Object(pathEnd).value("activeInHierarchy", false);
}

std::string SceneDump::Text(const std::string& pathEnd) const {
    for (const json& component : Object(pathEnd).value("components", json::array())) {
        if (component["state"].contains("text")) return component["state"]["text"];
    }
    return "";
}

std::string SceneDump::Sprite(const std::string& pathEnd) const {
    for (const json& component : Object(pathEnd).value("components", json::array())) {
        if (component.value("type", "") == "engine::UIImage") return component["state"].value("sprite", "");
    }
    return "";
}

int64_t SceneDump::Coins(const std::string& pathEnd) const {
    const std::string label = Text(pathEnd);
    EXPECT_TRUE(label.starts_with("$")) << label;
    // "$80" gives 80; an empty label or a lone "$" gives -1, which keeps stoll from throwing on no
    // digits.
    return label.size() > 1 ? std::stoll(label.substr(1)) : -1;
}

float SceneDump::Y(const std::string& pathEnd) const {
    return Object(pathEnd).value("position", json::array({0, 0}))[1];
}

}  // namespace app::test
