#pragma once

#include "engine/runtime/Subscription.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
}

namespace Zentrik {

// The privacy-consent window, shown through the windows manager at the first start where consent
// is enabled and the rules apply. Either answer stores "gdpr_consent_was_shown", so it never shows
// again, sets the analytics, personalised-ads and attribution consents and hides the window.
// Accepting sends "gdpr_window" with "accepted" true; a refusal is recorded on the device only.
class GdprConsentWindow : public Orvex::UI::Core::WindowBase<> {
public:
    static constexpr const char* kEventName = "gdpr_window";
    // Where the refusal is written instead of the back end: the event log's own record on the device.
    static constexpr const char* kLocalSink = "local";

    // Scene data, set before the window comes alive in its scene.
    struct SceneData {
        engine::Button* acceptButton = nullptr;
        engine::Button* rejectButton = nullptr;
        bool showAtStart = true;
    };
    // Both buttons are required.
    void SetSceneData(const SceneData& data);

    void AcceptGdpr();
    void RejectGdpr();
    // Asks the windows manager for the window when the service provider says the dialog is due.
    static void ShowWindowIfNeeded();

    void Reset() override {}

protected:
    // Binds the buttons, then shows the window once the start-up consent check has completed.
    void OnInitialize(bool visibleOnStart) override;

private:
    void Answer(bool accepted);

    SceneData _scene;
    engine::Subscription _acceptClick;
    engine::Subscription _rejectClick;
    engine::Subscription _requestCompleted;
};

}  // namespace Zentrik
