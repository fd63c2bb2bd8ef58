#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace app::test {

// One scene dump written by the game (--dump or the script's dump), its objects looked up by the end of
// their path: "FinishUI/FinishGroup" finds "UI/FinishUI/FinishGroup". A missing object fails the test.
class SceneDump {
public:
    explicit SceneDump(const std::string& text);  // the dump file's text; throws when it is not JSON

    // The object; null when missing. Valid while this dump lives.
    const nlohmann::json& Object(const std::string& pathEnd) const;
    bool Active(const std::string& pathEnd) const;         // active in the hierarchy
    std::string Text(const std::string& pathEnd) const;    // its first text component's; else ""
    std::string Sprite(const std::string& pathEnd) const;  // its first image's sprite; else ""
    int64_t Coins(const std::string& pathEnd) const;  // of its "$123" text; fails the test on another text
    float Y(const std::string& pathEnd) const;        // world units

private:
    nlohmann::json _root;
};

}  // namespace app::test
