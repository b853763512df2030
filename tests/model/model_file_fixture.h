// Models and state helpers shared by the model-file, save-slot and
// canned-model tests.
#pragma once

#include <string>

namespace vxmodfile {

// Empty series and model tables for nser series of nob observations, the
// calendar given, every transform 1.0 and no model; IRETC 0.
void resetState(int nser, int nob, int year, int period, int nper);

// The models of the golden files (tests/fixtures/modfile): each sets the
// series table and the model table.
void arimaModel();     // SALES: ARIMA(1,1,1) with constant, 2019/1, monthly
void airlineModel();   // AIRPASS: airline model on logs, 1949/1, monthly
void transferModel();  // SALES with inputs PRICE and PROMO, 2015/3, quarterly

// The used part of the model table, the leads and the names of series
// 1..NSERIE as text, so that two states compare as one string.
std::string describeModel();

}  // namespace vxmodfile
