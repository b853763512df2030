/*
 * Flattens a problem set of Qt strings and per-series vectors into the plain arrays an engine call
 * is filled from.
 */
#include "tools/problem_set.h"

namespace vxtools {

ProblemSet callArrays(const problemset::ProblemSet& set) {
    ProblemSet arrays;
    // The set's accessors count from 1, the arrays from 0.
    for (int i = 0; i < problemset::kObjectives; ++i) arrays.objectives[i] = set.objectives(i + 1);
    for (int i = 0; i < problemset::kDataProperties; ++i) arrays.dataProperties[i] = set.dataProp(i + 1);
    for (const QString& name : set.names) arrays.names.push_back(name.toStdString());
    arrays.types = set.types;
    arrays.typedInputs = problemset::qualifiedSeries(set.types);
    // Series are joined end to end without padding, so each starts where the previous one ends.
    for (const auto& s : set.history) arrays.historical.insert(arrays.historical.end(), s.begin(), s.end());
    for (const auto& s : set.future) arrays.future.insert(arrays.future.end(), s.begin(), s.end());
    for (const auto& s : set.retained) arrays.retained.insert(arrays.retained.end(), s.begin(), s.end());
    return arrays;
}

}  // namespace vxtools
