/*
 * Puts an object face on the generator: it keeps the text and holidays of the last selections file
 * that loaded, and passes each run on to the free function generateSeries.
 */
#include "batch/generator/clsGenerateSeries.h"

namespace vxgen {

bool clsGenerateSeries::LoadXmlFile(const QString& path, QString& error, bool* notLoadable) {
    Selections sel;
    if (!loadSelections(path, sel, error, notLoadable)) return false;
    // Positions start at 1, so the array has one slot more than there are fields.
    for (int p = 1; p <= kSelectionFields; ++p)
        if (p != HolidaysElement) properties_[static_cast<std::size_t>(p)] = sel.text[static_cast<std::size_t>(p)];
    holidays_ = std::make_unique<SelectedHolidays>();
    for (int k = 0; k < sel.holidays.size(); ++k) holidays_->Add(sel.holidays[k], holidays_.get(), QLatin1Char(' ') + QString::number(k));
    return true;
}

GenerateResult clsGenerateSeries::GenerateSeries(const QString& problemSetPath, const QString& selectionsPath,
                                                 const ManualEntry& manual, const QString& outputPath) {
    QString error;
    LoadXmlFile(selectionsPath, error);  // a file that does not load is the run's refusal
    // The run reads the selections file itself, so a value changed through setProperty does not
    // reach it.
    GenerateResult result = generateSeries(problemSetPath, selectionsPath, manual, outputPath);
    bGenSuccess = result.success;
    return result;
}

}  // namespace vxgen
