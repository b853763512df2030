/*
 * Supplies display texts, partly fixed and partly read from forms::App() at each call, and paints
 * the logo in code, so no image file is needed.
 */
#include "common/foundation/maker_info.h"

#include <QPainter>
#include <QPixmap>

#include "platform/forms/application.h"

QString makerName() {
    // An empty company name falls back to a fixed one, so the rights notice built from it is never
    // left without a name.
    const QString company = forms::App().CompanyName;
    return company.isEmpty() ? QStringLiteral("Veltrix Forecasting") : company;
}

QStringList makerContactLines() {
    return {QStringLiteral("Automatic time-series forecasting"), QStringLiteral("Workbench and batch forecasting"),
            QStringLiteral("Help: the help pages in the program folder")};
}

QStringList makerRightsLines() {
    return {QStringLiteral("Copyright (C) ") + makerName() + QLatin1Char('.'), QStringLiteral("All rights reserved.")};
}

QString versionLine() { return QStringLiteral("Version ") + forms::versionText(); }

QString buildDateLine() { return QStringLiteral("Date: ") + forms::App().BuildDate; }

// All measures are fractions of the size: at 96 pixels the corner radius is 16 and the line is 8
// wide.
QPixmap productLogo(int size) {
    QPixmap logo(size, size);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    // A rising line of values: the product's mark.
    QPen line(QColor(0xf2, 0xb1, 0x34), size / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    // Pixel rows count downwards, so the falling second values draw a line that climbs, with one
    // dip at the third point.
    const QPointF points[] = {
        {size * 0.15, size * 0.70}, {size * 0.38, size * 0.48}, {size * 0.55, size * 0.60}, {size * 0.85, size * 0.25}};
    p.drawPolyline(points, 4);
    return logo;
}
