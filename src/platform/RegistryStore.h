#pragma once

// The file that stands in for the operating system's registry: keys under a few root keys, each
// holding named DWORD and string values, kept as JSON in the user's configuration folder.

#include <QJsonObject>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

// A registry operation that failed; the message says which value or file and why.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

inline constexpr RegistryRoot HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;
inline constexpr RegistryRoot HKEY_USERS = RegistryRoot::Users;
inline constexpr RegistryRoot HKEY_CURRENT_CONFIG = RegistryRoot::CurrentConfig;

// "HKEY_CLASSES_ROOT" and so on: the name under which the store keeps a root's keys.
std::string rootKeyName(RegistryRoot root);

// The store file: $DOVUDOR_REGISTRY_FILE when set, otherwise Dovudor/registry.json under
// $XDG_CONFIG_HOME, or under ~/.config when that is not set.
std::filesystem::path registryStorePath();

// One value of a key.
struct RegistryValue {
    enum class Kind { Dword, String };
    Kind kind = Kind::Dword;
    uint32_t dword = 0;
    std::string text; // UTF-8
};

// The contents of the store file in memory. Key paths are names joined by backslashes, relative
// to their root; key and value names compare without regard to case and keep the spelling they
// were created with.
class RegistryStore {
public:
    explicit RegistryStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // Reads the file again; a missing file is an empty store. Throws ERegistryException when the
    // file cannot be read or is damaged, naming the file and the fault.
    void load();

    // The root itself (an empty path) always exists.
    bool keyExists(RegistryRoot root, const std::string& path) const;
    // Creates the key and every key above it that is missing.
    void createKey(RegistryRoot root, const std::string& path);
    std::optional<RegistryValue> value(RegistryRoot root, const std::string& path,
                                       const std::string& name) const;
    // The key must exist.
    void setValue(RegistryRoot root, const std::string& path, const std::string& name,
                  const RegistryValue& value);

    // Throws ERegistryException when the file or its folder is marked read-only or cannot be
    // written by this user. The mark is honoured for every user, as a read-only file is on the
    // system this program came from.
    void checkWritable() const;
    // Writes the whole store to a temporary file beside the target and renames it over the
    // target, creating the folder when needed. Throws ERegistryException on failure; the old
    // file is then unchanged.
    void save() const;

private:
    std::filesystem::path file_;
    QJsonObject document_;
};

// `path` with empty names and surrounding backslashes dropped: "\\A\\\\B\\" gives "A\\B".
std::string normalizedKeyPath(const std::string& path);

} // namespace platform
