#include "sdk/BackendRemoteConfig.h"

#include "tests/sdk/SdkFixture.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using Status = BackendRemoteConfig::FetchStatus;
using Reason = BackendRemoteConfig::FailureReason;

class BackendRemoteConfigTest : public test::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        BackendRemoteConfig::SetDefaultsAsync({{"odo_allow_ad", "0"}, {"PromoEnabled", "0"}});
        RunFrames(1);
    }
    // Fetches and activates, running frames until the fetch has finished; its activation outcome.
    bool FetchAndActivate() {
        bool done = false;
        bool activated = false;
        BackendRemoteConfig::FetchAndActivateAsync([&](bool result) {
            done = true;
            activated = result;
        });
        for (int frame = 0; frame < 600 && !done; ++frame) RunFrames(1);
        EXPECT_TRUE(done);
        return activated;
    }
};

TEST_F(BackendRemoteConfigTest, DefaultsServeUntilAFetchedSetIsActivated) {
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");
    EXPECT_EQ(BackendRemoteConfig::GetValue("unknown"), "");
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Pending);
}

TEST_F(BackendRemoteConfigTest, TheRemoteConfigFileOverridesDefaultsOnceActivated) {
    BackendRemoteConfig::SetFetchSource(
        WriteFile("remote.json", R"({"odo_allow_ad": "1", "odo_ad_delay": 30})"));
    bool fetched = false;
    BackendRemoteConfig::FetchAsync(0, [&] { fetched = true; });
    RunSeconds(0.5);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Success);
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");  // fetched, not yet active

    EXPECT_TRUE(FetchAndActivate());
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "1");
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_ad_delay"), "30");  // numbers served as their text
    EXPECT_EQ(BackendRemoteConfig::GetValue("PromoEnabled"), "0");   // untouched keys keep defaults
}

TEST_F(BackendRemoteConfigTest, ANewRunStartsWithTheSetActivatedInTheLastOne) {
    BackendRemoteConfig::SetFetchSource(WriteFile("remote.json", R"({"odo_allow_ad": "1"})"));
    EXPECT_TRUE(FetchAndActivate());
    BackendRemoteConfig::Reset();
    BackendRemoteConfig::SetDefaultsAsync({{"odo_allow_ad", "0"}});
    RunFrames(1);
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "1");
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Pending);
}

TEST_F(BackendRemoteConfigTest, FetchTakesItsLatencyOfRealTime) {
    BackendRemoteConfig::SetFetchLatency(1.0f);
    bool fetched = false;
    BackendRemoteConfig::FetchAsync(0, [&] { fetched = true; });
    RunSeconds(0.9);
    EXPECT_FALSE(fetched);
    RunSeconds(0.2);
    EXPECT_TRUE(fetched);
}

TEST_F(BackendRemoteConfigTest, FailedFetchesKeepTheActiveValues) {
    struct Case {
        const char* what;
        const char* file;  // null: no file
        platform::NetworkMode network;
        Reason reason;
    };
    const Case cases[] = {
        {"offline", nullptr, platform::NetworkMode::Offline, Reason::Error},
        {"not JSON", "{odo_allow_ad", platform::NetworkMode::Online, Reason::Invalid},
        {"not an object", "[1, 2]", platform::NetworkMode::Online, Reason::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Network::SetMode(c.network);
        BackendRemoteConfig::SetFetchSource(c.file ? std::optional(WriteFile("remote.json", c.file))
                                                   : std::nullopt);
        EXPECT_FALSE(FetchAndActivate());
        EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Failure);
        EXPECT_EQ(BackendRemoteConfig::LastFetchFailureReason(), c.reason);
        EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");
    }
}

}  // namespace
}  // namespace sdk
