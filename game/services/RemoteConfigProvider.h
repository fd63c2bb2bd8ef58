#pragma once

#include "game/services/BaseRemoteConfigProvider.h"

namespace Orvex {

// Remote configuration through the app back end: hands the defaults over, fetches once at boot and
// announces the end of that fetch. A value comes from the service when it has one, else the default.
class RemoteConfigProvider : public BaseRemoteConfigProvider {
public:
    void Init() override;
    // The service's value, else the default; "" with an error logged when the key has neither.
    std::string GetParameter(const std::string& key) override;

private:
    void OnFetchFinished();

    float _fetchRequestedTime = 0.0f;  // real seconds since start when the fetch was asked for
};

}  // namespace Orvex
