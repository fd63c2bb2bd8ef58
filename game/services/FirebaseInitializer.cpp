/*
 * Turns the SDK's asynchronous dependency check into a stored status and one finished
 * notification, true or false. Init returns before the outcome is known, so callers wait for the
 * notification.
 */
#include "game/services/FirebaseInitializer.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"
#include "game/services/FirebaseInitializationException.h"
#include "sdk/AppBackend.h"
#include "sdk/CrashReports.h"

namespace Orvex {

void FirebaseInitializer::Init() {
    engine::Ref<FirebaseInitializer> self(this);
    sdk::AppBackend::CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
        FirebaseInitializer* initializer = self.Get();
        // The answer can come after the component is gone; then neither status nor notification
        // follows.
        if (initializer == nullptr) return;
        if (status == sdk::DependencyStatus::Available) {
            // Crash reporting comes with the back end: logged exceptions become reports from now on.
            sdk::CrashReports::ReportLoggedExceptions();
            // Set before the notification, so that handlers reading the status see the new value.
            initializer->_firebaseStatus = FirebaseInitializationStatus::Initialized;
            initializer->InvokeFirebaseInitializationFinished(true);
            return;
        }
        initializer->_firebaseStatus = FirebaseInitializationStatus::Error;
        // Built only for its text: it is logged, not thrown.
        const FirebaseInitializationException error(engine::Log::Format(
            "Could not resolve all Firebase dependencies: {0}", sdk::AppBackend::StatusName(status)));
        engine::Log::Exception(std::string("FirebaseInitializationException: ") + error.what(), initializer);
        initializer->InvokeFirebaseInitializationFinished(false);
    });
}

}  // namespace Orvex
