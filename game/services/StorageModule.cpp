/*
 * Keeps typed values by key in one save file object and writes it out on life-cycle events. Static
 * calls pass through Ready(), which yields the instance or logs an error, so early calls fall back
 * to a default or do nothing. The store also holds two entries of its own: a flag telling whether
 * the cloud copy is current and a list of the keys to synchronize. Changing that list through
 * SetSynchronizableKey() clears the flag and asks the game services for an upload.
 */
#include "game/services/StorageModule.h"

#include "engine/runtime/Log.h"
#include "game/services/BaseGameServicesProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/ServiceProvider.h"
#include "platform/DataFolder.h"

#include <algorithm>

namespace Orvex {
namespace {

constexpr const char* kNotInitialized =
    ": StorageModule is not initialized, make sure you initialize it before calling to it's functions!";

// Prefers the data folder already in use, then tries to open one, and as a last resort uses the
// bare path, relative to the working directory.
std::filesystem::path SaveFilePath() {
    if (const platform::DataFolder* folder = platform::DataFolder::Current()) {
        return folder->File(GlobalConstants::LocalSaveFilePath);
    }
    std::optional<platform::DataFolder> folder =
        platform::DataFolder::Open(platform::DataFolder::CurrentFileSystem(), "");
    if (!folder) return GlobalConstants::LocalSaveFilePath;
    return folder->File(GlobalConstants::LocalSaveFilePath);
}

}  // namespace

// Works in two passes: without an instance it only creates one, and the file is opened when Init()
// calls back here with the instance in place.
void StorageModule::Initialize() {
    if (!HasInstance()) {
        CreateInstance(true);
        return;
    }
    StorageModule* storage = Instance();
    if (storage->_isInitialized) return;
    storage->_file = std::make_unique<platform::SaveFile>(platform::DataFolder::CurrentFileSystem(), SaveFilePath());
    storage->_isInitialized = true;
    // A fresh save starts as synced, having nothing to upload; an existing flag is kept.
    if (!storage->_file->KeyExists(CloudSynced)) storage->Set<bool>(CloudSynced, true);
}

void StorageModule::Init() {
    if (!_isInitialized) Initialize();
}

bool StorageModule::IsInitialized() { return HasInstance() && Instance()->_isInitialized; }

StorageModule* StorageModule::Ready(const char* operation) {
    if (IsInitialized()) return Instance();
    engine::Log::Error(std::string(operation) + kNotInitialized);
    return nullptr;
}

bool StorageModule::HasKey(const std::string& key) {
    StorageModule* storage = Ready("StorageModule->HasKey");
    return storage != nullptr && storage->_file->KeyExists(key);
}

bool StorageModule::SyncedToCloud() { return GetValue<bool>(CloudSynced, false); }

// The flag is stored before the upload is requested, and it stays false if there is no game
// services provider to ask.
void StorageModule::SetSyncedToCloud(bool synced) {
    SetValue<bool>(CloudSynced, synced);
    if (synced) return;
    if (BaseGameServicesProvider* gameServices = ServiceProvider::GameServices()) gameServices->SyncToCloud(false);
}

void StorageModule::SetSynchronizableKey(const std::string& key) {
    StorageModule* storage = Ready("StorageModule->SetSynchronizableKey");
    if (storage == nullptr) return;
    std::vector<std::string> keys = storage->Get<std::vector<std::string>>(SyncHashSet, {});
    // A key already listed returns early, so repeated calls neither grow the list nor trigger
    // another upload request.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
    storage->Set(SyncHashSet, keys);
    SetSyncedToCloud(false);
}

bool StorageModule::HasSynchronizableKey(const std::string& key) {
    StorageModule* storage = Ready("StorageModule->HasSynchronizableKey");
    if (storage == nullptr || !storage->_file->KeyExists(SyncHashSet)) return false;
    std::vector<std::string> keys = storage->Get<std::vector<std::string>>(SyncHashSet, {});
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Null means that no list was stored, which callers can tell apart from a stored empty list.
std::optional<std::vector<std::string>> StorageModule::GetSynchronizableHashSet() {
    StorageModule* storage = Ready("GetSynchronizableHashSet");
    if (storage == nullptr || !storage->_file->KeyExists(SyncHashSet)) return std::nullopt;
    return storage->Get<std::vector<std::string>>(SyncHashSet, {});
}

// Replaces the whole list and, unlike SetSynchronizableKey(), leaves the synced flag alone.
void StorageModule::SetSynchronizableHashSet(const std::vector<std::string>& newSet) {
    if (StorageModule* storage = Ready("SetSynchronizableHashSet")) storage->Set(SyncHashSet, newSet);
}

std::optional<std::string> StorageModule::ReadSaveAsBytes() {
    StorageModule* storage = Ready("StorageModule->ReadSaveAsBytes");
    if (storage == nullptr) return std::nullopt;
    return storage->_file->ToBytes();
}

void StorageModule::WriteBytesToSave(const std::string& data) {
    if (StorageModule* storage = Ready("StorageModule->WriteBytesToSave")) storage->_file->FromBytes(data);
}

void StorageModule::OnApplicationFocus(bool focused) {
    if (focused) Sync();
}

void StorageModule::OnApplicationPause(bool paused) {
    if (paused) Sync();
}

void StorageModule::OnApplicationQuit() {
    // Saved before the base class handles the quit.
    Sync();
    MonoSingleton::OnApplicationQuit();
}

void StorageModule::Sync() {
    // Life-cycle events can arrive before Initialize() has created _file.
    if (_isInitialized) _file->Sync();
}

void StorageModule::LogTypeMismatch(const std::string& key, std::string_view typeName, const std::string& problem) {
    engine::Log::Error("Storage value " + key + " is not a " + std::string(typeName) + " type");
    engine::Log::Error(problem);
}

}  // namespace Orvex
