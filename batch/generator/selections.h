// The add-series choices saved in the selections file rwf.his, read by
// position: the comment is the root's child 0, the 33 elements follow.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vxgen {

enum SelectionField : int {
    FirstObjective = 1,
    SecondObjective,
    ThirdObjective,
    NumberOfNewSeries,
    BPSeaonality,
    MajorPeriod,
    MinorPeriod,
    LevelStartYear,
    LevelStartPeriod,
    LevelEndYear,
    LevelEndPeriod,
    PulseStartYear,
    PulseStartPeriod,
    PulseEndYear,
    PulseEndPeriod,
    SPStartYear,
    SPStartPeriod,
    SPEndYear,
    SPEndPeriod,
    TrendStartYear,
    TrendStartPeriod,
    TrendEndYear,
    TrendEndPeriod,
    HolidaysElement,
    Dateof1stHolidayObservation,
    NumberofHolidaysSelected,
    UserDefName,
    UserDefType,
    UserDefMethod,
    DateOfFirstObservation,
    SelectedDay,
    SelectedMonth,
    SelectedQuarter,
};
constexpr int kSelectionFields = 33;
constexpr int kHolidayElements = 18;

struct Selections {
    std::array<QString, kSelectionFields + 1> text;  // by position, 1 to 33; the holidays' position stays empty
    QStringList holidays;                            // the trimmed, non-empty names of Holiday1 on
    int holidaysSelected = 0;                        // NumberofHolidaysSelected as a number

    const QString& operator[](SelectionField field) const { return text[static_cast<std::size_t>(field)]; }
    QString& operator[](SelectionField field) { return text[static_cast<std::size_t>(field)]; }
};

// Reads a selections file; on failure returns false with the reason in
// `error` ("You have error " and the parser's reason for a document that
// does not load, which also sets `notLoadable`) and leaves `selections` as it was.
bool loadSelections(const QString& path, Selections& selections, QString& error, bool* notLoadable = nullptr);

}  // namespace vxgen
