/*
 * Reads and writes settings through one of two stores, picked at each access by saveMode_: the INI
 * file or the settings store under appName_. Members that touch a store first make sure a name is
 * set, then work inside guarded, which turns a failure into the member's own error. Store objects
 * are made afresh for each access, so only the name, the file path and the mode last between
 * calls.
 */
#include "common/foundation/CSetting.h"

#include "platform/forms/application.h"
#include "platform/forms/int16.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/profile_strings.h"
#include "platform/sys/settings_store.h"

namespace {

enum ErrorOffset : int { WRITING = 514, READING_SETTING = 515, READING_SECTION = 516, DELETING = 517 };

QString fixedText(ErrorOffset offset) {
    switch (offset) {
    case WRITING: return QStringLiteral("Error writing Setting ");
    case READING_SETTING: return QStringLiteral("Error reading Setting ");
    case READING_SECTION: return QStringLiteral("Error reading Section ");
    case DELETING: return QStringLiteral("Error Deleting Key ");
    }
    return {};
}

// Runs `body`, turning any error it raises into the member's own error.
template <typename Body>
auto guarded(const char* member, ErrorOffset offset, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const forms::RuntimeError& e) {
        // The number and text of the error met move into the description. Wrapping can nest: in
        // INI mode a key that fails inside GetSettingAll reaches the caller as offset 516 with the
        // 515 error in its text.
        throw forms::RuntimeError(
            forms::OBJECT_ERROR_BASE + offset,
            fixedText(offset) + QStringLiteral("(%1, ").arg(e.number()) + e.description() + QLatin1Char(')'),
            QStringLiteral("CSetting.") + QLatin1String(member));
    }
}

// A name list as a profile read into a buffer of 2048 characters returns it:
// names separated by NULs, cut to 2046 characters when longer (the last name
// then incomplete); no names return the default "0", a single character,
// which gives no names.
QStringList throughProfileBuffer(const QStringList& names) {
    QString list = names.isEmpty() ? QStringLiteral("0") : names.join(QChar(0)) + QChar(0);
    if (list.size() > 2046) list.truncate(2046);
    // A non-empty name has at least two characters with its NUL, so a single character is the
    // default "0".
    if (list.size() <= 1) return {};
    // The closing NUL leaves an empty last piece to remove: A and BC join to five characters and
    // split into A, BC and an empty text.
    QStringList cut = list.split(QChar(0));
    cut.removeAll(QString());
    return cut;
}

// The leading integer of a profile value, as the profile integer read gives it.
int16_t leadingInteger(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    while (end < t.size() && t[end].isDigit()) ++end;
    // Only a sign and the digits directly after it are converted: 12abc gives 12, while abc, a
    // lone minus or a number too big for long long gives 0.
    bool ok = false;
    const long long value = t.left(end).toLongLong(&ok);
    return ok ? forms::toInt16(value) : 0;
}

}  // namespace

void CSetting::Init(const std::optional<QString>& appName, bool iniMode) {
    appName_ = appName ? appName->trimmed() : forms::App().EXEName;
    // Worked out in both modes, so setSaveMode can switch to the file later without another Init.
    iniFile_ = forms::appFile(appName_ + QStringLiteral(".ini"));
    saveMode_ = iniMode;
}

void CSetting::ensureInit() {
    // This default Init also sets saveMode_ to false, so call Init before setSaveMode. A name of
    // blanks only trims to empty and is replaced here by the executable's name.
    if (appName_.isEmpty()) Init();
}

QString CSetting::GetSettingStr(const QString& section, const QString& key, const QString& fallback) {
    ensureInit();
    return guarded("GetSettingStr", READING_SETTING, [&] {
        if (!saveMode_) return sys::SettingsStore(appName_).value(section, key).value_or(fallback);
        // The INI branch cuts the text to 127 characters, then at the first NUL, then trims it,
        // and the fallback goes through the same steps. The other branch returns its text as it
        // is.
        QString text = sys::profile::readString(iniFile_, section, key).value_or(fallback).left(127);
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0) text.truncate(nul);
        return text.trimmed();
    });
}

int16_t CSetting::GetSettingInt(const QString& section, const QString& key, int16_t fallback) {
    ensureInit();
    return guarded("GetSettingInt", READING_SETTING, [&]() -> int16_t {
        const std::optional<QString> stored = saveMode_ ? sys::profile::readString(iniFile_, section, key)
                                                        : sys::SettingsStore(appName_).value(section, key);
        if (!stored) return fallback;
        // The two modes read a text differently: 12abc counts as 12 in the file but as 0 in the
        // settings store, where the whole text must be numeric.
        if (saveMode_) return leadingInteger(*stored);
        return forms::isNumeric(*stored) ? forms::CInt(*stored) : int16_t{0};
    });
}

SettingRows CSetting::GetSettingAll(const QString& section) {
    ensureInit();
    return guarded("GetSettingAll", READING_SECTION, [&] {
        SettingRows rows;
        if (!saveMode_) {
            for (const auto& [key, value] : sys::SettingsStore(appName_).section(section)) rows.push_back({key, value});
            return rows;
        }
        // Values come through GetSettingStr and share its 127-character cut. A name shortened by
        // the buffer limit is looked up as shortened, and its value is empty if no such key
        // exists.
        for (const QString& key : throughProfileBuffer(sys::profile::keyNames(iniFile_, section)))
            rows.push_back({key, GetSettingStr(section, key, QString())});
        return rows;
    });
}

QStringList CSetting::GetSectionNames() {
    ensureInit();
    return guarded("GetSectionNames", READING_SECTION, [&] {
        if (!saveMode_) return sys::SettingsStore(appName_).sections();
        return throughProfileBuffer(sys::profile::sectionNames(iniFile_));
    });
}

// `member` is the public method's name, so the error source names what the caller used and not
// this helper.
void CSetting::save(const char* member, const QString& section, const QString& key, const QString& value) {
    ensureInit();
    guarded(member, WRITING, [&] {
        if (!saveMode_)
            sys::SettingsStore(appName_).setValue(section, key, value);
        else if (!sys::profile::writeString(iniFile_, section, key, value))
            throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    });
}

void CSetting::SaveSettingStr(const QString& section, const QString& key, const QString& value) {
    save("SaveSettingStr", section, key, value);
}

void CSetting::SaveSettingInt(const QString& section, const QString& key, int16_t value) {
    save("SaveSettingInt", section, key, QString::number(value));
}

void CSetting::DeleteKey(const QString& section, const QString& key) {
    ensureInit();
    guarded("DeleteKey", DELETING, [&] {
        if (!saveMode_)
            sys::SettingsStore(appName_).remove(section, key);
        else if (!sys::profile::deleteKey(iniFile_, section, key))
            throw forms::RuntimeError(forms::OBJECT_ERROR_BASE + DELETING,
                                      fixedText(DELETING) + QStringLiteral("(check if file is protected)"));
    });
}
