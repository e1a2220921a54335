/*
 * Keeps the registry store as a JSON document of roots, keys and typed values, and moves it
 * between memory and its file. load checks the whole file before it replaces the in-memory
 * document, so a damaged file throws and leaves the previous contents in place. Lookups go through
 * normalizedKeyPath and case-insensitive matching, so a key or value is found whatever its
 * spelling and keeps the spelling it was first stored with. Changes stay in memory until save,
 * which runs checkWritable first and then replaces the file as a whole.
 */
#include "platform/RegistryStore.h"

#include "base/Quoted.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Far above anything a handful of keys needs; a larger file is not ours.
constexpr std::uintmax_t maxStoreSize = 4 * 1024 * 1024;
// The largest 32-bit unsigned value; checkValue rejects stored numbers above it because
// registryValue casts the number to uint32_t.
constexpr double maxDword = 4294967295.0;

// The type tags stored in each value object beside its data; checkValue accepts no others.
const char* const dwordType = "dword";
const char* const stringType = "string";

// checkDocument looks only for these members, so any other top-level member of the file is not
// checked, yet it stays in document_ and is written back by save.
constexpr std::array allRoots{RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,
                              RegistryRoot::LocalMachine, RegistryRoot::Users,
                              RegistryRoot::CurrentConfig};

// Decodes the native path bytes the way QFile decodes file names, so QFile and QSaveFile open the
// same file that std::filesystem reports on.
QString qtPath(const fs::path& path) {
    return QFile::decodeName(QByteArray(path.c_str()));
}

QString qtName(const std::string& name) {
    return QString::fromStdString(name);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The member of `object` whose name equals `name` but for case.
std::optional<QString> findMember(const QJsonObject& object, const QString& name) {
    // Returns the stored spelling so callers can read or overwrite that exact member; a linear
    // scan is needed because QJsonObject lookups are case-sensitive.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (sameName(it.key(), name))
            return it.key();
    }
    return std::nullopt;
}

// `key` is `path` or lies below it.
bool isAtOrBelow(const QString& key, const QString& path) {
    // Equal lengths need a match but for case. A longer key must have a backslash right after the
    // prefix, so for path "A\\B" the key "A\\B\\C" matches but "A\\BC" does not.
    if (key.size() == path.size())
        return sameName(key, path);
    return key.size() > path.size() && key[path.size()] == u'\\' &&
           sameName(key.left(path.size()), path);
}

// Every damage message names the file and asks the user to correct or remove it; callers pass only
// the fault.
[[noreturn]] void throwDamaged(const fs::path& file, const std::string& fault) {
    throw ERegistryException("The settings file " + base::quoted(file) + " is damaged: " + fault +
                             ". Correct or remove it.");
}

std::string describeValue(const QString& key, const QString& name) {
    return "the value \"" + name.toStdString() + "\" of the key \"" + key.toStdString() + "\"";
}

// Names that differ only in case would make lookups ambiguous.
template <class Describe>
void checkNamesDiffer(const fs::path& file, const QJsonObject& object, Describe describe) {
    // Compares case-folded names: with "Width" and "WIDTH" in one object, the second folds to an
    // entry already in the set and throws.
    QSet<QString> folded;
    for (const QString& name : object.keys()) {
        if (folded.contains(name.toCaseFolded()))
            throwDamaged(file, describe(name) + " appears twice");
        folded.insert(name.toCaseFolded());
    }
}

void checkValue(const fs::path& file, const QString& key, const QString& name,
                const QJsonValue& value) {
    // A value that is not an object gives an empty object, whose empty type falls to the
    // unknown-type branch.
    const QJsonObject object = value.toObject();
    const QString type = object.value("type").toString();
    const QJsonValue data = object.value("data");
    if (type == dwordType) {
        const double number = data.toDouble(-1);
        // A DWORD must be a whole JSON number from 0 to maxDword: 3.5, -1 and 4294967296 are all
        // rejected, so the later cast in registryValue cannot wrap.
        if (!data.isDouble() || number < 0 || number > maxDword || std::floor(number) != number)
            throwDamaged(file, describeValue(key, name) + " is not a DWORD");
    } else if (type == stringType) {
        if (!data.isString())
            throwDamaged(file, describeValue(key, name) + " is not a string");
    } else {
        throwDamaged(file, describeValue(key, name) + " has no known type");
    }
}

void checkKey(const fs::path& file, const QString& key, const QJsonValue& values) {
    // A stored key path must already be normalized: "A\\B" passes, while "", "\\A", "A\\\\B" and
    // "A\\" are rejected, because keyExists and value compare against normalized paths.
    if (key.isEmpty() || key.toStdString() != normalizedKeyPath(key.toStdString()))
        throwDamaged(file, "\"" + key.toStdString() + "\" is not a key name");
    if (!values.isObject())
        throwDamaged(file, "the key \"" + key.toStdString() + "\" holds no values");
    const QJsonObject object = values.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        checkValue(file, key, it.key(), it.value());
    // Runs after every value is checked, so a type fault is reported before a duplicate name.
    checkNamesDiffer(file, object, [&](const QString& name) { return describeValue(key, name); });
}

void checkRoot(const fs::path& file, const QString& root, const QJsonValue& keys) {
    if (!keys.isObject())
        throwDamaged(file, root.toStdString() + " holds no keys");
    const QJsonObject object = keys.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        checkKey(file, it.key(), it.value());
    checkNamesDiffer(file, object,
                     [](const QString& name) { return "the key \"" + name.toStdString() + "\""; });
}

void checkDocument(const fs::path& file, const QJsonObject& document) {
    // Roots are optional: a document without a given root's member is valid and that root has no
    // keys.
    for (RegistryRoot root : allRoots) {
        const QString name = qtName(rootKeyName(root));
        if (document.contains(name))
            checkRoot(file, name, document.value(name));
    }
}

QByteArray readStoreFile(const fs::path& file) {
    std::error_code error;
    // The size is tested before reading, so an oversized file is reported as damaged without being
    // loaded into memory.
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        throw ERegistryException("Cannot read the settings file " + base::quoted(file) + ": " +
                                 error.message());
    if (size > maxStoreSize)
        throwDamaged(file, "it is too large to be a settings file");
    // The stat error covers a missing or inaccessible file; this one covers a file that exists but
    // cannot be opened.
    QFile input(qtPath(file));
    if (!input.open(QIODevice::ReadOnly))
        throw ERegistryException("Cannot read the settings file " + base::quoted(file) + ": " +
                                 input.errorString().toStdString());
    return input.readAll();
}

// The reverse of registryValue; a double holds every 32-bit value exactly, so a DWORD survives the
// round trip through a JSON number.
QJsonObject valueObject(const RegistryValue& value) {
    if (value.kind == RegistryValue::Kind::Dword)
        return {{"type", dwordType}, {"data", static_cast<double>(value.dword)}};
    return {{"type", stringType}, {"data", qtName(value.text)}};
}

// Relies on checkValue having passed, so anything not tagged as a DWORD is a string; RegistryValue
// defaults to Dword, so only the string branch sets kind.
RegistryValue registryValue(const QJsonObject& object) {
    RegistryValue value;
    if (object.value("type").toString() == dwordType) {
        value.dword = static_cast<uint32_t>(object.value("data").toDouble());
    } else {
        value.kind = RegistryValue::Kind::String;
        value.text = object.value("data").toString().toStdString();
    }
    return value;
}

// Writable as far as the permission bits and the system say; a path that does not exist is not.
bool isWritable(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    // Both tests must pass: a file with every write bit cleared counts as read-only even for a
    // user whom access() would let write it.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(path.c_str(), W_OK) == 0;
}

// The folder that the store's folder will be created in, or the store's folder itself.
fs::path existingFolderOf(const fs::path& file) {
    // Walks up to the nearest folder that exists, where save would create the missing ones: for
    // "/a/b/c/registry.json" with only "/a" present this gives "/a". With no existing folder on a
    // relative path it gives the current folder.
    fs::path folder = file.parent_path();
    std::error_code error;
    while (!folder.empty() && !fs::exists(folder, error))
        folder = folder.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

} // namespace

std::string rootKeyName(RegistryRoot root) {
    // These names are the file's top-level members, so changing one makes existing stores lose
    // that root's keys.
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
        return "HKEY_USERS";
    case RegistryRoot::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    }
    // Reached only for a value outside the enumeration.
    return {};
}

fs::path registryStorePath() {
    // A non-empty override variable wins. XDG_CONFIG_HOME counts only when absolute, then
    // HOME/.config, and with neither the system temporary folder.
    if (const char* file = std::getenv("DOVUDOR_REGISTRY_FILE"); file && *file)
        return file;
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = fs::path(home) / ".config";
    else
        config = fs::temp_directory_path();
    return config / "Dovudor" / "registry.json";
}

std::string normalizedKeyPath(const std::string& path) {
    std::string result;
    std::size_t start = 0;
    // Splits on backslashes and keeps only non-empty names, joined by single backslashes:
    // "\\A\\\\B\\" gives the pieces "", "A", "", "B", "" and the result "A\\B". The <= runs one
    // more piece after the last backslash, so the final name is taken.
    while (start <= path.size()) {
        // find gives npos when no backslash remains; min turns that into the end of the string.
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) {
            if (!result.empty())
                result += '\\';
            result.append(path, start, end - start);
        }
        // Skips the backslash; after the last piece start exceeds path.size() and the loop ends.
        start = end + 1;
    }
    return result;
}

// Reads nothing: document_ stays empty until load is called.
RegistryStore::RegistryStore(fs::path file) : file_(std::move(file)) {}

void RegistryStore::load() {
    std::error_code error;
    // A missing file is an empty store rather than an error, so the first run works before
    // anything is saved.
    if (!fs::exists(file_, error)) {
        document_ = QJsonObject();
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(readStoreFile(file_), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throwDamaged(file_, parseError.errorString().toStdString() + " at byte " +
                                std::to_string(parseError.offset));
    if (!parsed.isObject())
        throwDamaged(file_, "it holds no object");
    // The whole document is checked before document_ is replaced, so a throw here keeps what was
    // loaded before.
    checkDocument(file_, parsed.object());
    document_ = parsed.object();
}

bool RegistryStore::keyExists(RegistryRoot root, const std::string& path) const {
    const QString wanted = qtName(normalizedKeyPath(path));
    // An empty path is the root itself.
    if (wanted.isEmpty())
        return true;
    const QJsonObject keys = document_.value(qtName(rootKeyName(root))).toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        // createKey stores only the deepest path, so a key exists when any stored key equals it or
        // lies below it: with "A\\B\\C" stored, "A" and "A\\B" exist though they have no entry of
        // their own.
        if (isAtOrBelow(it.key(), wanted))
            return true;
    }
    return false;
}

void RegistryStore::createKey(RegistryRoot root, const std::string& path) {
    const QString rootName = qtName(rootKeyName(root));
    const QString wanted = qtName(normalizedKeyPath(path));
    QJsonObject keys = document_.value(rootName).toObject();
    // An entry that exists in any spelling is left as it is; otherwise only the full path is
    // added, with no values.
    if (wanted.isEmpty() || findMember(keys, wanted))
        return;
    keys.insert(wanted, QJsonObject());
    // QJsonObject members are copies, so the changed keys object must be put back into document_.
    document_.insert(rootName, keys);
}

std::optional<RegistryValue> RegistryStore::value(RegistryRoot root, const std::string& path,
                                                  const std::string& name) const {
    const QJsonObject keys = document_.value(qtName(rootKeyName(root))).toObject();
    const std::optional<QString> key = findMember(keys, qtName(normalizedKeyPath(path)));
    // A key that exists only as the parent of a stored key has no entry of its own, so it has no
    // values.
    if (!key)
        return std::nullopt;
    const QJsonObject values = keys.value(*key).toObject();
    const std::optional<QString> member = findMember(values, qtName(name));
    if (!member)
        return std::nullopt;
    return registryValue(values.value(*member).toObject());
}

void RegistryStore::setValue(RegistryRoot root, const std::string& path, const std::string& name,
                             const RegistryValue& value) {
    // Gives the key an entry first, so the findMember below always finds one and value() cannot
    // throw.
    createKey(root, path);
    const QString rootName = qtName(rootKeyName(root));
    QJsonObject keys = document_.value(rootName).toObject();
    const QString key = findMember(keys, qtName(normalizedKeyPath(path))).value();
    QJsonObject values = keys.value(key).toObject();
    // Keeps a stored spelling: writing "width" when "Width" is stored replaces the data under
    // "Width".
    values.insert(findMember(values, qtName(name)).value_or(qtName(name)), valueObject(value));
    // Written back inner to outer, because each level is a copy.
    keys.insert(key, values);
    document_.insert(rootName, keys);
}

void RegistryStore::checkWritable() const {
    std::error_code error;
    // The file is tested only when it exists; the folder tested is the nearest existing one, where
    // missing folders would be created.
    if (fs::exists(file_, error) && !isWritable(file_))
        throw ERegistryException("The settings file " + base::quoted(file_) + " is read-only");
    const fs::path folder = existingFolderOf(file_);
    // Reached when a file, not a folder, stands where the settings folder should be.
    if (!fs::is_directory(folder, error))
        throw ERegistryException("Cannot create the settings folder of " + base::quoted(file_) +
                                 ": " + base::quoted(folder) + " is not a folder");
    if (!isWritable(folder))
        throw ERegistryException("The settings folder " + base::quoted(folder) + " is read-only");
}

void RegistryStore::save() const {
    checkWritable();
    std::error_code error;
    // A bare file name has no parent folder to create.
    if (!file_.parent_path().empty())
        fs::create_directories(file_.parent_path(), error);
    if (error)
        throw ERegistryException("Cannot create the settings folder " +
                                 base::quoted(file_.parent_path()) + ": " + error.message());
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed open,
    // write or commit leaves the old file unchanged.
    QSaveFile output(qtPath(file_));
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(QJsonDocument(document_).toJson(QJsonDocument::Indented)) < 0 ||
        !output.commit())
        throw ERegistryException("Cannot write the settings file " + base::quoted(file_) + ": " +
                                 output.errorString().toStdString());
}

} // namespace platform
