#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace sdk {

// The stand-ins' record of what reached each vendor: one JSON line per event appended to
// events.jsonl in the data folder, {"t":"<UTC ISO time>","sink":"<name>","name":"<event>","params":{...}}.
// Any thread; lines are whole even when threads interleave.
class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";

    // Appends one line; `params` is a JSON object (null counts as empty). Without a data folder the
    // line is dropped. A write failure is logged once per run and never thrown.
    static void Record(std::string_view sink, std::string_view name, const nlohmann::json& params = {});
    // Where lines go now; empty without a data folder.
    static std::filesystem::path FilePath();
};

}  // namespace sdk
