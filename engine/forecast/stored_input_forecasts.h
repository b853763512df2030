// The stored forecasts of an input series: <name>.ORP with the forecasts of
// the input's own modelling pass, and <name>.QUE with that pass's equation.
// The input pass writes them; the forecasting stage takes the forecasts in
// place of its own projection of the input and deletes both files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberly {

// The file stem of a series' stored forecasts: its name cut at the last
// non-blank character, kept inside the run folder.
std::string storedForecastStem(std::string_view seriesName);

// <stem>.ORP: the name, then one forecast a record (1F25.10).
void writeStoredForecasts(std::string_view seriesName, const double* forecasts, int nf);

// Reads the nf values of <stem>.ORP into `forecasts` and deletes the file;
// false (and nothing read) when there is none. A short file leaves the rest.
bool readStoredForecasts(std::string_view seriesName, int nf, std::vector<double>& forecasts);

}  // namespace tamberly
