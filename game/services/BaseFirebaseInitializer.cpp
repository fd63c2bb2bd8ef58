/*
 * Marks start-up as done before announcing it, so handlers already see FirebaseIsReady() return
 * true.
 */
#include "game/services/BaseFirebaseInitializer.h"

namespace Orvex {

void BaseFirebaseInitializer::Init() {
    _firebaseStatus = FirebaseInitializationStatus::Initialized;
    InvokeFirebaseInitializationFinished(true);
}

}  // namespace Orvex
