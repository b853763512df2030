// Field sets of the two starting-model pages, built from a valid model and
// changed where a case says.
#pragma once

#include <initializer_list>
#include <utility>

#include "common/startmodel/noise_model.h"
#include "common/startmodel/transfer_model.h"

#include <QStringList>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    for (const QString& s : l) *os << "\n  \"" << s.toStdString() << '"';
}

namespace vxtest {

using Changes = std::initializer_list<std::pair<int, const char*>>;

// SALES: constant 100, lambda 1.00, differencing at 1, AR(1) 0.5, one MA
// polynomial of powers 1 and 12.
inline startmodel::NoiseFields salesNoise(Changes changes = {}) {
    startmodel::NoiseFields f;
    const char* texts[] = {"", "100", "1.00", "1", "1", "1", "1", "1", "1", "0.5", "2", "1 12", "0.3 -0.2", "1"};
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = QLatin1String(texts[i]);
    for (const auto& [box, text] : changes) f[static_cast<std::size_t>(box)] = QLatin1String(text);
    return f;
}

// PRICE: lambda 1.0, differencing at 12, a one-parameter denominator at
// power 1 (0.5), a numerator of powers 0 and 1 (2 and -1.5).
inline startmodel::TransferFields priceBlock(Changes changes = {}) {
    startmodel::TransferFields f;
    const char* texts[] = {"", "", "1.0", "1", "12", "1", "1", "1", "1", "0.5", "2", "0 1", "2 -1.5", "PRICE"};
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = QLatin1String(texts[i]);
    for (const auto& [box, text] : changes) f[static_cast<std::size_t>(box)] = QLatin1String(text);
    return f;
}

}  // namespace vxtest
