/*
 * Forwards the game's preference calls to the one store held in g_store. Each forwarding call
 * fetches it through Store, which logs the name of the call when nothing is bound, so Bind has to
 * run before the first use. Bound reads the pointer directly and logs nothing.
 */
#include "platform/PlayerPrefs.h"

#include "engine/runtime/Log.h"

namespace platform {
namespace {

// Borrowed, not owned: it is never deleted here, and has to be unbound or replaced before the
// store is destroyed.
PreferenceStore* g_store = nullptr;

// The bound store, or null after logging that `call` found none.
PreferenceStore* Store(const char* call) {
    if (g_store == nullptr) {
        engine::Log::Error(engine::Log::Format(
            "PlayerPrefs.{}: no preference store is bound; bind one with PlayerPrefs::Bind at start-up",
            call));
    }
    return g_store;
}

}  // namespace

void PlayerPrefs::Bind(PreferenceStore* store) { g_store = store; }

PreferenceStore* PlayerPrefs::Bound() { return g_store; }

// Unbound, the caller's own default comes back, so the result alone does not tell a missing store
// from a missing key.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    PreferenceStore* store = Store("GetInt");
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    PreferenceStore* store = Store("GetFloat");
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    PreferenceStore* store = Store("GetString");
    return store != nullptr ? store->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    // An unbound write is dropped after the log entry; it is not queued for a store bound later.
    if (PreferenceStore* store = Store("SetInt")) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (PreferenceStore* store = Store("SetFloat")) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PreferenceStore* store = Store("SetString")) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PreferenceStore* store = Store("HasKey");
    // False also when no store is bound.
    return store != nullptr && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PreferenceStore* store = Store("DeleteKey")) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PreferenceStore* store = Store("DeleteAll")) store->DeleteAll();
}

bool PlayerPrefs::Save() {
    PreferenceStore* store = Store("Save");
    // False means either that no store is bound or that the store's own Save returned false.
    return store != nullptr && store->Save();
}

}  // namespace platform
