#include "platform/sys/registry_area.h"

#include <QSettings>
#include <memory>

#include "platform/forms/runtime_error.h"

namespace sys {

namespace {

constexpr const char* kOrganisation = "veltrix";
constexpr const char* kArea = "registry";
constexpr const char* kDefaultValue = "(default)";

std::unique_ptr<QSettings> area(RegistryHive hive) {
    const auto scope = hive == RegistryHive::LocalMachine ? QSettings::SystemScope : QSettings::UserScope;
    return std::make_unique<QSettings>(QSettings::IniFormat, scope, QString::fromLatin1(kOrganisation),
                                       QString::fromLatin1(kArea));
}

QString entry(const QString& key, const QString& valueName) {
    QString group = key;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.endsWith(QLatin1Char('/'))) group.chop(1);
    return group + QLatin1Char('/') + (valueName.isEmpty() ? QString::fromLatin1(kDefaultValue) : valueName);
}

}  // namespace

std::optional<QString> readRegistryValue(RegistryHive hive, const QString& key, const QString& valueName) {
    const auto settings = area(hive);
    const QString name = entry(key, valueName);
    if (settings->status() != QSettings::NoError || !settings->contains(name)) return std::nullopt;
    return settings->value(name).toString();
}

void writeRegistryValue(RegistryHive hive, const QString& key, const QString& valueName, const QString& value) {
    const auto settings = area(hive);
    settings->setValue(entry(key, valueName), value);
    settings->sync();
    if (settings->status() != QSettings::NoError || !settings->isWritable())
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

}  // namespace sys
