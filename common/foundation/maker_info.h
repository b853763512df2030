// The maker's fixed texts that the splash window and the About box show.
#pragma once

#include <QString>
#include <QStringList>

// The maker's name.
QString makerName();

// The maker's contact lines, one per line.
QStringList makerContactLines();

// The maker's rights notice, one per line.
QStringList makerRightsLines();

// "Version <major>.<minor>.<revision>" and "Date: <build date and time>".
QString versionLine();
QString buildDateLine();

// The product logo, drawn at `size` pixels.
class QPixmap;
QPixmap productLogo(int size);
