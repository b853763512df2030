// The settings store of both programs: named sections of named keys holding
// texts or integers, kept either in the user's settings store of the
// application (registry mode, the mode both programs use) or in the INI file
// "<AppName>.ini" of the application folder (INI mode).
//
// Every member raises its own error to the caller when the store fails:
// number OBJECT_ERROR_BASE + 514 (writing), 515 (reading a setting), 516
// (reading a section) or 517 (deleting), source "CSetting.<member>", and a
// description naming the error it met.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Rows of key (column 0) and value (column 1).
using SettingRows = std::vector<std::array<QString, 2>>;

class CSetting {
public:
    // The application name is `appName` trimmed, or the executable's name
    // when none is given; `iniMode` selects the INI file. Every other member
    // calls Init() first while no application name is set.
    void Init(const std::optional<QString>& appName = std::nullopt, bool iniMode = false);

    // The stored text; `fallback` when the key is absent.
    QString GetSettingStr(const QString& section, const QString& key, const QString& fallback);
    // The stored number; `fallback` when the key is absent, 0 when the
    // stored text is not numeric.
    int16_t GetSettingInt(const QString& section, const QString& key, int16_t fallback);
    // Every key of the section with its value.
    SettingRows GetSettingAll(const QString& section);
    QStringList GetSectionNames();
    void SaveSettingStr(const QString& section, const QString& key, const QString& value);
    void SaveSettingInt(const QString& section, const QString& key, int16_t value);
    // Deletes the key; an empty key deletes the whole section.
    void DeleteKey(const QString& section, const QString& key);

    bool SaveMode() const { return saveMode_; }
    void setSaveMode(bool iniMode) { saveMode_ = iniMode; }

private:
    void ensureInit();
    void save(const char* member, const QString& section, const QString& key, const QString& value);

    QString appName_;
    QString iniFile_;
    bool saveMode_ = false;  // true: INI file, false: the user's settings store
};
