// The generator object the wizard exposes: the selections of the last load,
// its chosen holidays, and the run over one problem-set file, which loads the
// selections anew each time.
#pragma once

#include <QVariant>
#include <array>
#include <memory>

#include "batch/generator/generate_series.h"
#include "batch/generator/selected_holidays.h"
#include "batch/generator/selections.h"

namespace vxgen {

class clsGenerateSeries {
public:
    // The selection properties by position (the holidays' position holds
    // none); empty before the first load, the element's text after it.
    QVariant property(SelectionField field) const { return properties_[static_cast<std::size_t>(field)]; }
    void setProperty(SelectionField field, const QVariant& value) { properties_[static_cast<std::size_t>(field)] = value; }
    // The chosen holidays of the last load; null before it.
    SelectedHolidays* colHolidays() const { return holidays_.get(); }

    // Reads the selections file into the properties and the holidays; false
    // with the reason when it cannot be read, every property kept.
    bool LoadXmlFile(const QString& path, QString& error, bool* notLoadable = nullptr);

    // One run: the selections loaded, then the file extended.
    GenerateResult GenerateSeries(const QString& problemSetPath, const QString& selectionsPath,
                                  const ManualEntry& manual = {}, const QString& outputPath = {});
    bool bGenSuccess = false;  // the last run added every chosen series

private:
    std::array<QVariant, kSelectionFields + 1> properties_{};
    std::unique_ptr<SelectedHolidays> holidays_;
};

}  // namespace vxgen
