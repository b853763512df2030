// A small monthly set with one input that the graph tests run whole.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vxtest {

// A monthly set from 2012/1: the input PRICE and the output SALES made from
// it with a fixed pattern; 48 observations, 6 future values of PRICE, 6
// retained values of both, 6 forecasts. Values from a fixed sequence.
struct InputSet {
    std::vector<double> price, sales, futurePrice, retainedPrice, retainedSales;
};

inline InputSet writeInputSet(const QString& path) {
    InputSet s;
    std::uint32_t state = 2024;
    const auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0 - 0.5;
    };
    for (int t = 0; t < 54; ++t) {
        const double price = 10 + 0.05 * t + 0.8 * noise();
        const double sales = 100 + 6 * price + 8 * std::sin(2 * M_PI * t / 12) + 2 * noise();
        const double p = std::round(price * 100) / 100, y = std::round(sales * 100) / 100;
        if (t < 48) s.price.push_back(p), s.sales.push_back(y);
        else s.retainedPrice.push_back(p), s.retainedSales.push_back(y);
    }
    for (int t = 0; t < 6; ++t) s.futurePrice.push_back(s.retainedPrice[static_cast<std::size_t>(t)] + 0.1);
    QStringList lines{"0", "0", "0", "2", "12", "2012", "1", "48", "6", "6", "6", "PRICE", "SALES", "1", "0"};
    for (const auto* values : {&s.price, &s.sales, &s.futurePrice, &s.retainedPrice, &s.retainedSales})
        for (double v : *values) lines << QString::number(v, 'f', 2);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    return s;
}

}  // namespace vxtest
