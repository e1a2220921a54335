#pragma once

// Registry access in the shape the tool's code expects of the component framework: choose a root
// key, open a key, read and write its values, close it. The keys live in the registry store file
// (RegistryStore.h), which is read afresh by every call, so that two instances see each other's
// writes.

#include "platform/RegistryStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class TRegistry {
public:
    // The store at registryStorePath().
    TRegistry();
    explicit TRegistry(std::filesystem::path storeFile);

    // The root that keys are opened under; a key already open stays open under its own root.
    RegistryRoot RootKey = HKEY_CURRENT_USER;

    // A key name that begins with a backslash is taken from the root; any other is taken from
    // the open key, or from the root when no key is open. All of these throw ERegistryException
    // when the store file is damaged or unreadable.
    bool KeyExists(const std::string& Key);
    // Opens the key for reading and writing, creating it when `CanCreate` is set. False when the
    // key is missing and may not be created, or when the store cannot be written.
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Opens an existing key for reading only; false when it does not exist.
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey();
    // The open key's path from its root; empty when none is open.
    const std::string& CurrentPath() const { return currentPath_; }

    // False when no key is open.
    bool ValueExists(const std::string& Name);
    // Throws ERegistryException "Failed to get data for '<Name>'" when the value is missing and
    // "Invalid data type for '<Name>'" when it is not a DWORD.
    int32_t ReadInteger(const std::string& Name);
    // An empty string when the value is missing; throws "Invalid data type for '<Name>'" when it
    // is not a string.
    std::string ReadString(const std::string& Name);
    // Stores a DWORD. Throws ERegistryException "Failed to set data for '<Name>'", followed by
    // the reason, when no key is open, the key was opened read-only, or the store cannot be
    // written; the store is then unchanged.
    void WriteInteger(const std::string& Name, int32_t Value);
    void WriteString(const std::string& Name, const std::string& Value);

private:
    std::string resolve(const std::string& Key) const;
    std::optional<RegistryValue> readValue(const std::string& Name);
    void writeValue(const std::string& Name, const RegistryValue& Value);

    RegistryStore store_;
    bool open_ = false;
    bool readOnly_ = false;
    RegistryRoot currentRoot_ = HKEY_CURRENT_USER;
    std::string currentPath_;
};

} // namespace platform
