// A problem set written as lines, from its properties, for the file checks.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vxtest {

// A problem set as lines: objectives, the eight properties, names, types, values.
struct Asc {
    std::array<QString, 3> objectives{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    std::array<int, 8> dp{1, 12, 2000, 1, 30, 0, 0, 12};
    QStringList names{QStringLiteral("SALES")};
    QStringList types{QStringLiteral("0")};
    QStringList values;  // generated from the properties when empty

    QStringList lines() const {
        QStringList out(objectives.begin(), objectives.end());
        for (int p : dp) out << QString::number(p);
        out << names << types;
        if (!values.isEmpty()) return out << values;
        int typed = 0;
        for (const QString& t : types) typed += t.toInt() >= 1 && t.toInt() <= 3;
        for (int k = 0; k < dp[0] * dp[4]; ++k) out << QString::number(100 + k);
        for (int k = 0; k < typed * dp[5]; ++k) out << QString::number(k);
        for (int k = 0; k < dp[0] * dp[6]; ++k) out << QString::number(7);
        return out;
    }
};

}  // namespace vxtest
