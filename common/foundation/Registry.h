// Window positions and text values in the registry areas. No window of the
// programs uses it; the settings they keep go through CSetting.
//
// One format serves saving and restoring: a window's key is
// SOFTWARE\<company>\<program and version>\<window name> in the machine-wide
// area, holding "WindowState" (0 normal, 1 minimised, 2 maximised) and, for a
// normal window, "WindowPos" (left, top, width and height in twips, joined
// by commas).
#pragma once

#include <QString>

#include "platform/sys/registry_area.h"

class QWidget;

class Registry {
public:
    // Places `curForm` from the position stored under appName (the program
    // and version as SaveFormPos wrote them); a missing or unreadable value
    // leaves the window as it is. `entry` is not used.
    void RestoreFormPos(QWidget& curForm, const QString& appName, const QString& entry);
    // Stores the window's state and, when normal, its position under this
    // executable's name followed by `version`. `appName` is not used.
    void SaveFormPos(QWidget& curForm, const QString& appName, const QString& version);
    // Sets the default value of SOFTWARE\<company>\<appName><version>\Main to "XXXX".
    void SaveReg(const QString& company, const QString& appName, const QString& version);
    // Writes one text value; on failure the error box "ERROR # <n> : ..." and False.
    bool SetRegValue(sys::RegistryHive hKey, const QString& subKey, const QString& valueName, const QString& value);
    // The text value, or `defaultValue` when it cannot be read.
    QString GetRegValue(sys::RegistryHive hKey, const QString& subKey, const QString& valueName,
                        const QString& defaultValue);

    // Kept for their callers' sake: they store nothing.
    void SaveUserPrefs(const QString&, const QString&) {}
    void SaveStart(const QString&, const QString&) {}
    void SaveEnd(const QString&, const QString&) {}
    void SaveDB(const QString&, const QString&) {}
    void SaveAuto(const QString&, const QString&) {}
    void SaveNonauto(const QString&, const QString&) {}

private:
    // Left (index 0), top (1), width (2) or height (3) of the window, in
    // twips; any other index does nothing.
    void SetFormPosValue(QWidget& form, int index, int value);
};
