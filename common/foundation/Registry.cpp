/*
 * Keeps window positions and a program key in the registry, with positions in twips, 15 to the
 * pixel. Writes go through SetRegValue, which reports a failure in a message box and returns
 * false, while errors in reads pass to the caller. The form's object name is part of its key, so
 * changing that name loses the stored position.
 */
#include "common/foundation/Registry.h"

#include <QStringList>
#include <QWidget>

#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {

constexpr int kTwipsPerPixel = 15;

QString formKey(const QString& program, const QWidget& form) {
    return QStringLiteral("SOFTWARE\\") + forms::App().CompanyName + QLatin1Char('\\') + program + QLatin1Char('\\') +
           form.objectName();
}

void reportTrapped(const forms::RuntimeError& error) {
    forms::MsgBox(QStringLiteral("ERROR # %1 : %2\rPlease exit and try again.").arg(error.number()).arg(error.description()),
                  forms::vbOKOnly);
}

}  // namespace

// `index` follows the order of the stored list: 0 left, 1 top, 2 width, 3 height; other values
// change nothing. A value of 3000 at index 2 makes the form 200 pixels wide.
void Registry::SetFormPosValue(QWidget& form, int index, int value) {
    const int pixels = value / kTwipsPerPixel;
    QRect r = form.geometry();
    switch (index) {
        case 0: r.moveLeft(pixels); break;
        case 1: r.moveTop(pixels); break;
        case 2: r.setWidth(pixels); break;
        case 3: r.setHeight(pixels); break;
        default: return;
    }
    form.setGeometry(r);
}

void Registry::RestoreFormPos(QWidget& curForm, const QString& appName, const QString&) {
    // SaveFormPos builds its key from the executable's name plus the version, so `appName` must be
    // that joined text for the position to be found.
    const auto stored = sys::readRegistryValue(sys::RegistryHive::LocalMachine, formKey(appName, curForm),
                                               QStringLiteral("WindowPos"));
    if (!stored) return;
    const QStringList numbers = stored->trimmed().split(QLatin1Char(','));
    // Numbers are applied one by one: 150,300,x,600 moves the form to 10, 20 and then stops,
    // leaving its size alone.
    for (int i = 0; i < std::min<int>(4, static_cast<int>(numbers.size())); ++i) {
        bool ok = false;
        const int value = numbers[i].trimmed().toInt(&ok);
        if (!ok) return;
        SetFormPosValue(curForm, i, value);
    }
}

void Registry::SaveFormPos(QWidget& curForm, const QString&, const QString& version) {
    const QString key = formKey(forms::App().EXEName + version, curForm);
    const int state = curForm.isMinimized() ? 1 : curForm.isMaximized() ? 2 : 0;
    SetRegValue(sys::RegistryHive::LocalMachine, key, QStringLiteral("WindowState"), QString::number(state));
    // A minimised or maximised window leaves the WindowPos of its last normal state in place.
    if (state != 0) return;
    const QRect r = curForm.geometry();
    QStringList pos;
    // Reverses the division in SetFormPosValue: a 400 by 300 window at 10, 20 is stored as
    // 150,300,6000,4500.
    for (int v : {r.left(), r.top(), r.width(), r.height()}) pos << QString::number(v * kTwipsPerPixel);
    SetRegValue(sys::RegistryHive::LocalMachine, key, QStringLiteral("WindowPos"), pos.join(QLatin1Char(',')));
}

void Registry::SaveReg(const QString& company, const QString& appName, const QString& version) {
    SetRegValue(sys::RegistryHive::LocalMachine,
                QStringLiteral("SOFTWARE\\") + company + QLatin1Char('\\') + appName + version + QStringLiteral("\\Main"),
                QString(), QStringLiteral("XXXX"));
}

bool Registry::SetRegValue(sys::RegistryHive hKey, const QString& subKey, const QString& valueName, const QString& value) {
    try {
        sys::writeRegistryValue(hKey, subKey, valueName, value);
        return true;
    } catch (const forms::RuntimeError& error) {
        reportTrapped(error);
        return false;
    }
}

// The default replaces only an absent value; it does not hide an error raised by the read.
QString Registry::GetRegValue(sys::RegistryHive hKey, const QString& subKey, const QString& valueName,
                              const QString& defaultValue) {
    return sys::readRegistryValue(hKey, subKey, valueName).value_or(defaultValue);
}
