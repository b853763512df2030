/*
 * Checks before narrowing or indexing, so a sum such as 32767 + 1 raises an error instead of
 * wrapping; element indices count from 1, not 0.
 */
#include "workbench/graph/graph_counts.h"

#include "platform/forms/runtime_error.h"

namespace {
constexpr int kSubscriptOutOfRange = 9;
}

int16_t add16(int a, int b) {
    const int sum = a + b;
    if (sum < INT16_MIN || sum > INT16_MAX) throw forms::RuntimeError(forms::ERR_OVERFLOW);
    return static_cast<int16_t>(sum);
}

double element(const tamberly::Vec1<double>& values, int i) {
    if (i < 1 || static_cast<std::size_t>(i) > values.size()) throw forms::RuntimeError(kSubscriptOutOfRange);
    return values(static_cast<std::size_t>(i));
}
