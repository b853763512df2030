// The properties of the open problem set: its size and calendar, the counts
// of each kind of value, what the last engine run returned, where the set
// came from, whether it changed, and which engine size a run needs.
#pragma once

#include <QString>
#include <cstdint>

class clSeriesProperties {
public:
    int16_t QualfiedSeries = 0;                       // input series that take part in the future values
    bool Dirty = false;                               // changes not saved yet
    QString SeriesSource;                             // "API" after opening a file, "USER" after File/New
    int16_t NumberOfForecasts = 0;                    // forecast horizon (data property 8)
    int16_t NumberOfFinalequationLinesReturned = 0;   // final-equation lines the last run returned
    int16_t NumberOfForecastsReturned = 0;            // forecasts the last run returned
    int16_t NumberOfXintervLinesReturned = 0;         // intervention-report lines the last run returned
    int16_t NumberOfModelLinesReturned = 0;           // model lines the last run returned
    int16_t NumberOfRetainedValues = 0;               // observations held back from estimation (data property 7)
    int16_t NumberOfFurtureValues = 0;                // future values of the input series (data property 6)
    int16_t BeginningPeriod = 0;                      // period of the first observation (data property 4)
    QString BeginningYear;                            // year of the first observation (data property 3)
    bool Causal = false;                              // kept; the workbench neither sets nor reads it
    int16_t NumberOfLinesAdjustedValuesReturned = 0;  // outlier-adjusted lines the last run returned

    // The three properties that decide the engine size; each setter
    // recomputes LargeEngine from the values stored at that moment.
    int16_t NumberOfObservations() const { return numberOfObservations_; }  // data property 5
    int16_t Seasonality() const { return seasonality_; }                    // data property 2
    int16_t NumberOfSeries() const { return numberOfSeries_; }              // data property 1
    void setNumberOfObservations(int16_t value);
    void setSeasonality(int16_t value);
    void setNumberOfSeries(int16_t value);

    // The set needs the large engine: more than 30 for the series count + 5 +
    // the seasonality, more than 1000 observations, or daily, weekday or
    // weekly data (seasonality 7, 5 or 52).
    bool LargeEngine() const { return largeEngine_; }

private:
    void recomputeLargeEngine();

    int16_t numberOfObservations_ = 0;
    int16_t seasonality_ = 0;
    int16_t numberOfSeries_ = 0;
    bool largeEngine_ = false;
};
