#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The built-in remote values, every one a text, in the order they were added.
class RemoteConfigSettings {
public:
    using Dictionary = std::vector<std::pair<std::string, std::string>>;

    // The defaults; built on first use.
    const Dictionary& Parameters();
    // The default of `key`; nullopt when there is none.
    std::optional<std::string> Find(const std::string& key);
    // Adds a default; an existing key keeps its value and the attempt is logged as an error.
    void AddDefaultParameter(const std::string& key, const std::string& value);
    void AddDefaultParameters(const Dictionary& parameters);

private:
    void InitParametersDictionary();

    std::optional<Dictionary> _parametersDictionary;
};

}  // namespace Orvex
