#pragma once

#include <nlohmann/json.hpp>

#include "platform/JsonValues.h"

#include <string>
#include <vector>

namespace Orvex {

// JSON arrays through a one-member wrapper object: {"Items": [...]}.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The "Items" of `json`; empty (and nothing thrown) when it is not such an object.
    template <class T>
    static std::vector<T> FromJson(const std::string& json);
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false);
};

template <class T>
std::vector<T> JsonHelper::FromJson(const std::string& json) {
    nlohmann::json parsed;
    std::string problem;
    if (!platform::ParseJson(json, parsed, problem)) return {};
    if (!parsed.is_object() || !parsed.contains("Items") || !parsed["Items"].is_array()) return {};
    try {
        return parsed["Items"].get<std::vector<T>>();
    } catch (const nlohmann::json::exception&) {
        return {};  // items of another shape
    }
}

template <class T>
std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
    nlohmann::json wrapper = {{"Items", array}};
    return prettyPrint ? wrapper.dump(4) : wrapper.dump();
}

}  // namespace Orvex
