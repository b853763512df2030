// The leading fitted values of a run that are the start-up values of its
// differencing: the engine hands them back as their own fit, so they show
// no fit and no residual.
#pragma once

#include <cstddef>
#include <span>

// How many leading values of `fitted` equal the actual value of their row;
// `actuals` starts at the row of the first fitted value.
std::size_t startUpFits(std::span<const double> fitted, std::span<const double> actuals);
