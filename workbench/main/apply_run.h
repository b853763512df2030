// One run of the series properties panel's Apply command: the calendar,
// then at most one change of the number of observations, then the number
// of forecasts. A refusal throws ApplyRefused after its message; the
// command then puts back what the run had changed.
#pragma once

#include <QString>

class clSeriesProperties;
class frmtamberly;
class SpreadGrid;
struct WorkbenchData;

struct ApplyRefused {};

class ApplyRun {
public:
    explicit ApplyRun(frmtamberly& window);

    void calendar();
    // The change of the number of observations; false when the run goes
    // straight to the closing steps (no forecasts step).
    bool observations();
    // The change of the number of forecasts; true when it brought the
    // Future Values tab forward.
    bool forecasts();

private:
    bool fewerObservations();
    bool deleteFromBeginning(int count);
    bool deleteFromEnd(int count);
    bool keepBeforeRetained(int count);
    bool keepOrDiscardWithoutValues(int count);
    bool keepOrDiscardWithFuture(int count);
    bool discardWithFuture(int count);
    bool moreObservations();

    // The deletion window with frame `frame` (0 to 3) in view and option
    // `preset` chosen; the option chosen when OK was pressed. Its close box
    // cancels the Apply.
    int askDeletion(const QString& caption, int frame, int preset, bool onlySingleOrigin = false);
    // Drops the last `count` historical rows.
    void dropLastHistoricalRows(int count);
    // The Retained Data grid becomes the last `count` historical rows.
    void retainedFromDeletedRows(int count);
    // The Future Values grid becomes the inputs with user-specified future
    // values, `rows` rows, the first `count` taken from the Retained Data grid.
    void futureFromRetained(int count, int rows);
    // Offers the self-projected inputs as series with future values; true
    // when an input now has user-specified future values.
    bool offerDataTypes();
    void showForecasts(int value);
    void selectTab(const QString& caption);
    void listAndNotice(bool observationsKind, int oldCount, int newCount, int added, int futureRows);

    frmtamberly& w_;
    clSeriesProperties& p_;
    WorkbenchData& d_;
    int old_ = 0;  // historical rows when the command started
    int new_ = 0;  // observations chosen in the panel
};
