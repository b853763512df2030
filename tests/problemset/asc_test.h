// Problem-set files written inline: one value per line, joined with CR LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/problemset/asc_reader.h"

namespace asctest {

inline QByteArray joined(const QStringList& lines, const char* end = "\r\n") {
    QByteArray text;
    for (const QString& line : lines) text += line.toLatin1() + end;
    return text;
}

// The example of the format: PRICE (type 1) and SALES, monthly from
// January 2010, 3 observations, 2 future values, 2 forecasts.
inline QStringList priceSales() {
    return {"0", "0", "0", "2", "12", "2010", "1", "3", "2", "0", "2", "PRICE", "SALES", "1", "0",
            "1", "0", "1", "100", "110", "120.5", "1", "0"};
}

inline problemset::HeaderRead readText(const QByteArray& text) {
    problemset::AscRecords records(text);
    problemset::HeaderRead read;
    problemset::readHeader(records, read);
    if (read.stage == problemset::ReadStage::Complete) problemset::readValues(records, read);
    return read;
}

}  // namespace asctest
