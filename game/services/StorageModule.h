#pragma once

#include "game/ui/MonoSingleton.h"
#include "platform/SaveFile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// The game's one persistent key-value store. Values live in memory and are written to the local save
// file only when the application regains focus, is paused or quits.
class StorageModule : public MonoSingleton<StorageModule> {
public:
    static constexpr const char* SyncHashSet = "SyncHashSet";
    static constexpr const char* CloudSynced = "SyncedToCloud";

    // Creates the instance if needed and opens the save file once; later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

    static bool HasKey(const std::string& key);
    // The stored value, `defaultValue` when absent, T's zero value (logged) when stored as another type.
    template <class T>
    static T GetValue(const std::string& key, const T& defaultValue);
    template <class T>
    static T GetValue(const std::string& key) {
        return GetValue<T>(key, T{});
    }
    // Stores in memory only; nothing reaches the disk until the next life-cycle write.
    template <class T>
    static void SetValue(const std::string& key, const T& value);

    static bool SyncedToCloud();
    static void SetSyncedToCloud(bool synced);
    static void SetSynchronizableKey(const std::string& key);
    static bool HasSynchronizableKey(const std::string& key);
    // Null when no list was ever stored.
    static std::optional<std::vector<std::string>> GetSynchronizableHashSet();
    static void SetSynchronizableHashSet(const std::vector<std::string>& newSet);
    // The whole store in the save file's byte form; null when not initialised.
    static std::optional<std::string> ReadSaveAsBytes();
    static void WriteBytesToSave(const std::string& data);

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Init() override;

private:
    static StorageModule* Ready(const char* operation);
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    template <class T>
    void Set(const std::string& key, const T& value) {
        _file->Save(key, value);
    }
    void Sync();
    static void LogTypeMismatch(const std::string& key, std::string_view typeName, const std::string& problem);
    // An owned string: the name of a record type is built at run time.
    template <class T>
    static std::string TypeNameOf();

    std::unique_ptr<platform::SaveFile> _file;
    bool _isInitialized = false;
};

template <class T>
T StorageModule::GetValue(const std::string& key, const T& defaultValue) {
    StorageModule* storage = Ready("StorageModule->GetValue<T>");
    return storage != nullptr ? storage->Get<T>(key, defaultValue) : defaultValue;
}

template <class T>
void StorageModule::SetValue(const std::string& key, const T& value) {
    if (StorageModule* storage = Ready("StorageModule->SetValue")) storage->Set<T>(key, value);
}

template <class T>
T StorageModule::Get(const std::string& key, const T& defaultValue) const {
    if (!_file->KeyExists(key)) return defaultValue;
    std::string problem;
    std::optional<T> value = _file->TryLoad<T>(key, &problem);
    if (value) return *std::move(value);
    LogTypeMismatch(key, TypeNameOf<T>(), problem);
    return T{};
}

template <class T>
std::string StorageModule::TypeNameOf() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int32_t>) return "int";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return engine::SimpleTypeName(engine::TypeName<T>());
}

}  // namespace Orvex
