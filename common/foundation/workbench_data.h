// The workbench's program-wide data: the defaults the start-up routine sets,
// the run arrays exchanged with the engine, and what describes the loaded
// problem set. Flags and counts of the error context, the trace and the
// shared objects are vxmain()'s.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "engine/core/array1.h"

struct WorkbenchData {
    // Set at start-up.
    double dMaxCellValue = 99999999999.0;  // largest value a numeric grid cell accepts
    bool bViewByDate = true;               // the data grids label their rows by date
    bool bDevMode = false;                 // developer mode ("/DEV")
    bool bShowDataPointInfo = true;        // the data-point window follows the mouse over graphs
    QString sPointInfo;                    // the text of the last data point under the mouse

    // Run arrays, dimensioned by the reader and File/New.
    tamberly::Vec1<int16_t> iObjectives = tamberly::Vec1<int16_t>(3);  // the objective codes
    tamberly::Vec1<int16_t> DataProp = tamberly::Vec1<int16_t>(8);     // series, seasonality, year, period, observations, future, retained, forecasts
    tamberly::Vec1<int16_t> iDataTypes = tamberly::Vec1<int16_t>(150); // data type per series in file order, the output last
    tamberly::Vec1<int16_t> iMOdelP = tamberly::Vec1<int16_t>(20);     // counts the last engine run returned
    tamberly::Vec1<double> dHistData, dFutureValues, dRetainedValues, dForecasts;  // values exchanged with the engine
    tamberly::Vec1<double> dFitted, dResiduals, dAdjusted, dInterventions;         // results of the last run
    tamberly::Vec1<QString> sEngineText;                                           // text lines of the last run
    tamberly::Vec1<QString> sEngineNames, sEquationLines;                          // names and equation lines of the last run
    tamberly::Vec1<double> dStatistics, dHistDataCopy, dOrgForecasts;              // statistics; second reads of history and forecasts
    int16_t iLeadingZeros = 0;                                                     // leading zero observations of the output series
    int16_t iNumActualDataReturned = 0;                                            // observations the final model used

    // The leading fitted values of the last run that are the start-up values
    // of the differencing: the engine hands them back as their own fit.
    int startUpFits() const;

    // The loaded problem set.
    int16_t iSeasonality = 0, iBeginYear = 0, iBeginPeriod = 0;  // its calendar, for the period routines
    int16_t iNumObservations = 0;   // observations of the loaded set
    int16_t iObservationCount = 0;  // observations the series-properties dialog returned
    QString sFirstObsDate;          // first observation of a daily set, month/day/year; empty when none
    int16_t iWeekendSkip = -1;      // weekend counter of working-day row labels, less 1
    QString sDataName;              // name of the series being created, padded to 22 characters
    QString sCurrentDir;            // folder of the last problem set opened or saved
    int16_t iNumForecasts = 0;      // forecast rows of the last run shown in the views
    int16_t iNumGroups = 0;         // pooled groups
    int16_t iNumFVSeries = 0;       // series of the last run
    int16_t iNumFVObservations = 0, iNumFVForecasts = 0;  // periods and forecasts of the last run's plot data
    tamberly::Vec1<QString> sFVSeriesNames;               // series names the last run returned, the output last
    std::vector<std::vector<double>> dFVHistory;          // the last run's history by series and period

    // Seeds of the what-if scenarios from the last run's light model.
    tamberly::Vec1<QString> sLiteModel;  // light-model lines, 60 characters at most
    std::vector<double> lValueIndex;     // the light model's future values
    int16_t iLiteModelLines = 0;         // light-model lines kept for the what-if runs
    tamberly::Vec1<int16_t> iWhatIfP = tamberly::Vec1<int16_t>(20);  // counts of the last what-if run
    tamberly::Vec1<double> dWhatIfForecasts, dWhatIfLower, dWhatIfUpper;  // its forecasts and limits
    double dScenarioCount = 0;           // scenarios run since the last forecast run
    double dScenarioNumber = 0;            // number of the last scenario file written

    // Flags of the main window's commands.
    bool bCancel = false;          // the reader refused or broke off the file; Cancel pressed during a run
    bool bEngineDone = false;      // the engine server raised the end of the run
    bool bNoForecasting = false;   // the rules wizard switched model forecasting off
    bool bSaveModel = false;       // the final model of the next run is to be filed
    QString sOutputSeries;         // the output series' name, trimmed
    bool bIdentifyOnly = false;    // the rules wizard chose identification only
    bool bHiddenColumns = false;   // columns of the data grid are hidden
    bool bNewOutputSeries = false; // another series was made the output series
    int16_t iOrigOutputColumn = 0;    // historical column holding the set's own output series during an exchange
    int16_t iOrigOutputColumnRD = 0;  // the same column in the retained grid
    int16_t iSavedFutureValues = 0;   // future values before the first hide, given back by the restore
    bool bUseAsRetained = false;      // the observations cut from the end last were kept as retained values
    bool bMultipleOrigins = false;    // their out-of-sample forecasts come from several origins
    bool bGraphByDate = false;     // graphs label their time axis by date
    int16_t iDiffStart = 0;        // the differences plot begins after this observation
    tamberly::Array1<bool, 23> bGraphEdited{};  // per graph kind: the user changed its settings
    bool bWhatIfBaseGraph = false, bWhatIfScenarioGraph = false, bWhatIfAllGraph = false;  // graphs go to the what-if pane
    bool bWhatIfDone = false;        // what-if results or typed what-if values are present
    bool bWhatIfProcessed = false;   // the results shown belong to the what-if values as they stand
    int16_t iScenarioShown = 0;      // the stored scenario First/Next/Back show
    bool bWhatIfTreeLoaded = false;  // the what-if trees hold a run's scenarios
    bool bCombinePulses = false;     // the interventions frame combines the chosen pulses

    // Generated series.
    bool bConvertingPulses = false;  // the interventions frame turns chosen pulses into series
    int16_t iPulsePeriod = 0;        // the period of the pulse being turned into a series
    QStringList sPulsePeriods;       // the periods of the pulses combined into one series
    int16_t iSelectedDay = 0, iSelectedMonth = 0, iSelectedQuarter = 0;  // the method pages' last choices
    QStringList sUserDefSeriesNames;  // base names of the user-defined series to add, in order
};

// The one instance of the program.
WorkbenchData& wbData();
