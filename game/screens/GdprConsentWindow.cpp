/*
 * Asks for privacy consent and passes the single answer on to the service provider. Initialization
 * binds the buttons, then shows the window at once or waits for the provider's request to
 * complete. Both buttons end in Answer, which stores that the dialog was shown, sets the consents,
 * records the choice and hides the window.
 */
#include "game/screens/GdprConsentWindow.h"

#include "engine/runtime/Assert.h"
#include "engine/widgets/Button.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "sdk/EventLog.h"

namespace Zentrik {

namespace {

// Null while no provider instance exists, so callers have to check the result.
Orvex::ServiceProvider* Provider() {
    return Orvex::ServiceProvider::HasInstance() ? Orvex::ServiceProvider::Instance() : nullptr;
}

}  // namespace

void GdprConsentWindow::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.acceptButton != nullptr);
    ENGINE_ASSERT(data.rejectButton != nullptr);
    _scene = data;
}

void GdprConsentWindow::OnInitialize(bool visibleOnStart) {
    WindowBase::OnInitialize(visibleOnStart);
    _acceptClick = _scene.acceptButton->OnClick().Scoped(this, &GdprConsentWindow::AcceptGdpr);
    _rejectClick = _scene.rejectButton->OnClick().Scoped(this, &GdprConsentWindow::RejectGdpr);
    Orvex::ServiceProvider* provider = Provider();
    // Comes after the buttons are bound, so a window shown by another route still answers presses.
    if (!_scene.showAtStart || provider == nullptr || !provider->GdprConsentEnabled()) return;
    if (provider->GdprRequestCompleted()) {
        ShowWindowIfNeeded();
    } else {
        // The subscription is kept in a member so that it outlives this call; the lambda needs no
        // capture because ShowWindowIfNeeded is static.
        _requestCompleted = provider->GdprRequestCompletedEvent.Scoped([] { ShowWindowIfNeeded(); });
    }
}

void GdprConsentWindow::ShowWindowIfNeeded() {
    Orvex::ServiceProvider* provider = Provider();
    if (provider == nullptr || !provider->NeedShowGdprConsentDialogOnStartup()) return;
    Orvex::UI::Core::WindowsManager::Instance().ShowWindow<GdprConsentWindow>();
}

void GdprConsentWindow::AcceptGdpr() {
    Answer(true);
}

void GdprConsentWindow::RejectGdpr() {
    Answer(false);
}

void GdprConsentWindow::Answer(bool accepted) {
    // A second press while the window fades out changes nothing.
    if (!Visible()) return;
    // Stored for a refusal as well as an acceptance, and even when there is no provider to take
    // the consents.
    Orvex::StorageModule::SetValue<bool>(Orvex::ServiceProvider::GdprConsentDialogWasShownOnStartupKey, true);
    if (Orvex::ServiceProvider* provider = Provider()) {
        // One answer covers all three consents, and they are set before the acceptance event is
        // sent below.
        provider->SetGdprAnalyticsConsentGranted(accepted);
        provider->SetGdprPersonalizedAdsConsentGranted(accepted);
        provider->SetGdprTenjinConsentGranted(accepted);
    }
    if (accepted) {
        if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
            analytics->SendEvent(kEventName, "accepted", Orvex::PayloadValue(true));
        }
    } else {
        // After a refusal nothing leaves the device: the answer is kept in the local record only.
        sdk::EventLog::Record(kLocalSink, kEventName, {{"accepted", false}});
    }
    Orvex::UI::Core::WindowsManager::Instance().HideWindow(this);
}

}  // namespace Zentrik
