// The airline series and the state of a model-building pass, shared by the
// model-building loop and final-stage tests.
#pragma once

#include <string>
#include <vector>

// log(AirPassengers) (tests/fixtures/estimation), 144 monthly values from 1949/1.
std::vector<double> logAirPassengers();

// The output series y alone, as the data input leaves it, with the option
// defaults, estimation on, detection and forecasting off and scratch-file
// mode on (a tournament trial); fresh model table and work spaces; IRETC 0.
void loadSeries(const std::vector<double>& y, int nper, const std::string& name = "AIRLINE");
