/*
 * Passes a series' forecasts between models through an .ORP file holding the name and then one
 * forecast per record. Writer and reader share the stem function and the layout, so a change to
 * either must suit both.
 */
#include "engine/forecast/stored_input_forecasts.h"

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace tamberly {

namespace {

constexpr int kNameField = 22;
constexpr const char* kLayout = "(1F25.10)";

}  // namespace

// Names that agree in their first 22 characters share one file.
std::string storedForecastStem(std::string_view seriesName) {
    return files::plainStem(text::trimRight(std::string(seriesName.substr(0, std::min(seriesName.size(),
                                                                                   std::size_t{kNameField})))));
}

void writeStoredForecasts(std::string_view seriesName, const double* forecasts, int nf) {
    const int unit = openPoolFile(storedForecastStem(seriesName) + ".ORP");
    if (unit == 0) return;
    io::writeLine(unit, text::trimRight(std::string(seriesName)));
    for (int i = 0; i < nf; ++i) io::writef(unit, kLayout, {forecasts[i]});
    FILECL(unit, 0, 0);
}

// True means the file was opened; a short or unreadable record ends the loop and leaves the
// remaining elements as resize left them.
bool readStoredForecasts(std::string_view seriesName, int nf, std::vector<double>& forecasts) {
    const std::string file = storedForecastStem(seriesName) + ".ORP";
    if (!fileExists(file)) return false;
    const int unit = openPoolFile(file);
    if (unit == 0) return false;
    forecasts.resize(static_cast<std::size_t>(nf));
    std::string record;
    if (io::readLine(unit, record))
        for (double& v : forecasts)
            if (!io::readLine(unit, record) || fmt::read(kLayout, record, {&v}) != fmt::ReadStatus::Ok) break;
    // Closing with 1 deletes the file, so stored forecasts can be read once.
    FILECL(unit, 1, 0);
    return true;
}

}  // namespace tamberly
