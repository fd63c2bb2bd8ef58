#pragma once

#include "game/services/BaseRemoteConfigProvider.h"

#include <map>
#include <string>

namespace Zentrik::test {

// The remote values with some keys served as a test sets them; every other key reads its default.
class RemoteOverrides final : public Orvex::BaseRemoteConfigProvider {
public:
    std::map<std::string, std::string> overrides;
    std::string GetParameter(const std::string& key) override {
        auto found = overrides.find(key);
        return found != overrides.end() ? found->second : BaseRemoteConfigProvider::GetParameter(key);
    }
};

}  // namespace Zentrik::test
