#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/services/FirebaseInitializationStatus.h"

namespace Orvex {

// Start-up of the app back end; analytics and the boot sequence wait on its status. This base is
// ready as soon as it is asked.
class BaseFirebaseInitializer : public engine::Component {
public:
    // Fired with the outcome when start-up finishes. Main thread.
    engine::Event<bool> FirebaseInitializationFinished;

    virtual void Init();
    // Ready at once, without firing the event (a run started without the boot scene).
    void ForceSetInitialized() { _firebaseStatus = FirebaseInitializationStatus::Initialized; }
    bool FirebaseIsReady() const { return _firebaseStatus == FirebaseInitializationStatus::Initialized; }
    FirebaseInitializationStatus Status() const { return _firebaseStatus; }
    void InvokeFirebaseInitializationFinished(bool success) {
        FirebaseInitializationFinished.Invoke(success);
    }

protected:
    FirebaseInitializationStatus _firebaseStatus = FirebaseInitializationStatus::NotInitialized;
};

}  // namespace Orvex
