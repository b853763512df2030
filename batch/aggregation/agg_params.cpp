#include "batch/aggregation/agg_params.h"

#include <QFile>
#include <QTextStream>

namespace aggregation {

QString* AggParams::value(const QString& name) {
    for (Control& c : controls)
        if (name == QLatin1String(c.name)) return &c.value;
    return nullptr;
}

const QString* AggParams::value(const QString& name) const { return const_cast<AggParams*>(this)->value(name); }

bool AggParams::checked(const QString& name) const {
    const QString* v = value(name);
    return v && *v == QLatin1String("1");
}

void AggParams::setChecked(const QString& name, bool on) {
    if (QString* v = value(name)) *v = on ? QStringLiteral("1") : QStringLiteral("0");
}

bool writeParams(const QString& folder, const AggParams& params, QString& why) {
    QFile file(folder + PARAMS_FILE);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = file.errorString();
        return false;
    }
    QByteArray text;
    for (const AggParams::Control& c : params.controls) text += QByteArray(c.name) + "  " + c.value.toLatin1() + "\r\n";
    if (file.write(text) != text.size()) {
        why = file.errorString();
        return false;
    }
    return true;
}

bool readParams(const QString& folder, AggParams& params, QString& why) {
    QFile file(folder + PARAMS_FILE);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty()) continue;
        const qsizetype gap = line.indexOf(QLatin1String("  "));
        QString* v = gap > 0 ? params.value(line.left(gap)) : nullptr;
        if (!v) {
            why = QStringLiteral("no control is named by the line \"%1\"").arg(line);
            return false;
        }
        *v = line.mid(gap + 2);
    }
    return true;
}

QString forecastsRefusal(const QString& text, int& forecasts) {
    bool whole = false;
    forecasts = text.trimmed().toInt(&whole);
    if (text.trimmed().isEmpty() || !whole || forecasts < 1)
        return QStringLiteral("You must indicate the number of forecasts to be created. The maximum allowed is 0 to %1.\r\n\r\n")
            .arg(MAX_FORECASTS);
    if (forecasts > MAX_FORECASTS)
        return QStringLiteral("The maximum of forecasts allowed is 0 to %1.\r\n\r\n").arg(MAX_FORECASTS);
    return {};
}

}  // namespace aggregation
