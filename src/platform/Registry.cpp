/*
 * TRegistry keeps an open key as a root and a resolved path over a file-backed store. It calls the
 * store's load before each lookup and its save right after each change. OpenKey or OpenKeyReadOnly
 * must succeed before values are read or written; CloseKey makes later keys resolve against
 * RootKey again.
 */
#include "platform/Registry.h"

namespace platform {

namespace {

std::string named(const std::string& name) {
    return "'" + name + "'";
}

} // namespace

TRegistry::TRegistry() : TRegistry(registryStorePath()) {}

TRegistry::TRegistry(std::filesystem::path storeFile) : store_(std::move(storeFile)) {}

std::string TRegistry::resolve(const std::string& Key) const {
    // A leading backslash, or no open key, makes Key absolute. Otherwise it is joined to the open
    // key's path.
    if (Key.starts_with('\\') || !open_)
        return normalizedKeyPath(Key);
    return normalizedKeyPath(currentPath_ + "\\" + Key);
}

bool TRegistry::KeyExists(const std::string& Key) {
    store_.load();
    return store_.keyExists(open_ ? currentRoot_ : RootKey, resolve(Key));
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
    const RegistryRoot root = open_ ? currentRoot_ : RootKey;
    const std::string path = resolve(Key);
    store_.load();
    const bool exists = store_.keyExists(root, path);
    if (!exists && !CanCreate)
        return false;
    // A throw from checkWritable, createKey or save gives false and leaves the open key as it was,
    // because the state is set only after this block.
    try {
        store_.checkWritable();
        if (!exists) {
            store_.createKey(root, path);
            store_.save();
        }
    } catch (const ERegistryException&) {
        return false;
    }
    open_ = true;
    readOnly_ = false;
    currentRoot_ = root;
    currentPath_ = path;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
    const RegistryRoot root = open_ ? currentRoot_ : RootKey;
    const std::string path = resolve(Key);
    // root and path are taken before KeyExists, which resolves Key the same way against the same
    // state.
    if (!KeyExists(Key))
        return false;
    open_ = true;
    readOnly_ = true;
    currentRoot_ = root;
    currentPath_ = path;
    return true;
}

void TRegistry::CloseKey() {
    // currentRoot_ is kept but unused while open_ is false.
    open_ = false;
    readOnly_ = false;
    currentPath_.clear();
}

std::optional<RegistryValue> TRegistry::readValue(const std::string& Name) {
    if (!open_)
        return std::nullopt;
    store_.load();
    return store_.value(currentRoot_, currentPath_, Name);
}

bool TRegistry::ValueExists(const std::string& Name) {
    return readValue(Name).has_value();
}

int32_t TRegistry::ReadInteger(const std::string& Name) {
    const std::optional<RegistryValue> value = readValue(Name);
    if (!value)
        throw ERegistryException("Failed to get data for " + named(Name));
    if (value->kind != RegistryValue::Kind::Dword)
        throw ERegistryException("Invalid data type for " + named(Name));
    // The stored 32 bits are taken as signed, so 0xFFFFFFFF reads as -1; WriteInteger stores the
    // reverse.
    return static_cast<int32_t>(value->dword);
}

std::string TRegistry::ReadString(const std::string& Name) {
    const std::optional<RegistryValue> value = readValue(Name);
    if (!value)
        return {};
    if (value->kind != RegistryValue::Kind::String)
        throw ERegistryException("Invalid data type for " + named(Name));
    return value->text;
}

void TRegistry::writeValue(const std::string& Name, const RegistryValue& Value) {
    const std::string failed = "Failed to set data for " + named(Name) + ": ";
    if (!open_)
        throw ERegistryException(failed + "no key is open");
    if (readOnly_)
        throw ERegistryException(failed + "the key was opened read-only");
    try {
        store_.load();
        // The key is checked again after loading, because it may have been removed since it was
        // opened.
        if (!store_.keyExists(currentRoot_, currentPath_))
            throw ERegistryException("the key '" + currentPath_ + "' no longer exists");
        store_.setValue(currentRoot_, currentPath_, Name, Value);
        store_.save();
    } catch (const ERegistryException& error) {
        // Every failure, including the one thrown just above, gets the same prefix, for example
        // "Failed to set data for 'Width': the key '...' no longer exists".
        throw ERegistryException(failed + error.what());
    }
}

void TRegistry::WriteInteger(const std::string& Name, int32_t Value) {
    writeValue(Name, {RegistryValue::Kind::Dword, static_cast<uint32_t>(Value), {}});
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
    writeValue(Name, {RegistryValue::Kind::String, 0, Value});
}

} // namespace platform
