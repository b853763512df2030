// The aggregation parameters as the parameters window leaves them, and their
// file AGGPARAMS.RWF in the run folder: its presence marks every engine run
// of the aggregation. One line a control: its name, two blanks, its value.
#pragma once

#include <QString>
#include <array>

namespace aggregation {

constexpr int MAX_FORECASTS = 600;

// The seventeen controls in the file's order; `value` is 0 or 1 for a box,
// the number box's text for txtNumberFore.
struct AggParams {
    struct Control {
        const char* name;
        QString value;
    };
    std::array<Control, 17> controls{{{"chkForecastsYes", "0"},   {"chkForecastsNo", "0"},     {"chkASCFileYes", "0"},
                                      {"chkASCFileNo", "0"},      {"chktemYes", "0"},          {"chkTempNo", "0"},
                                      {"txtNumberFore", ""},      {"chkAddGenSeriesYes", "0"}, {"chkAddGenSeriesNo", "0"},
                                      {"chkCausalYes", "0"},      {"chkCauslNo", "0"},         {"chkAutomatic2", "0"},
                                      {"chkFixedEffectsYes", "0"}, {"chkFixedEffectsNo", "0"}, {"chkAutomatic1", "0"},
                                      {"chkPtoC", "0"},           {"chCtoP", "0"}}};

    // The control of that name; nullptr for a name the file does not hold.
    QString* value(const QString& name);
    const QString* value(const QString& name) const;
    bool checked(const QString& name) const;
    void setChecked(const QString& name, bool on);
};

constexpr const char* PARAMS_FILE = "AGGPARAMS.RWF";

// Writes the file anew in `folder` (which ends with its separator); false
// with the reason when it cannot be written.
bool writeParams(const QString& folder, const AggParams& params, QString& why);

// Reads the file back; false with the reason when it is missing or a line
// names no control of the file.
bool readParams(const QString& folder, AggParams& params, QString& why);

// The refusal of the number of forecasts typed: a whole number from 1 to
// 600 is accepted (empty message), with `forecasts` set to it.
QString forecastsRefusal(const QString& text, int& forecasts);

}  // namespace aggregation
