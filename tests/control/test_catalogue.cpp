// Return-code and note catalogues: the tables as built, the code lookups and
// the gating of the note printer.
#include "engine/control/catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "tests/support/run_folder.h"

namespace {

using namespace tamberly;

// Every code and text of the return-code catalogue, in table order.
const std::vector<std::pair<int, std::string>> kListedCodes = {
    {0, "VELTRIX FINISHED CLEAN AND GREEN !"},
    {1, "RETURN INDICATES A STOP IN  BJUID REPORT THIS ERROR TO ZMT"},
    {3, "RETURN INDICATES A STOP IN  BJEST GM REPORT ERROR TO ZMT"},
    {5, "RETURN INDICATES A STOP IN  BETAIN REPORT ERROR TO ZMT"},
    {6, "EXCEEDING MAXNP IN EXPM1 REPORT ERROR TO ZMT"},
    {9, "RETURN INDICATES A STOP IN  BJFOR REPORT ERROR TO ZMT"},
    {12, "IDLOOP GREATER THAN 3 REPORT THIS ERROR TO ZMT"},
    {15, "EXCEEDS MAXRWS IN BJEST REPORT THIS ERROR TO ZMT"},
    {16, "# OF OBSERVATIONS + NUMBER OF FORECASTS EXCEEDS MAXNOB"},
    {21, "USER TERMINATED PROCESS"},
    {25, "IN RMMATI REPORT THIS ERROR TO ZMT"},
    {28, "SCALE DATA OR USE A DIFFERENT MODELLING APPROACH."},
    {29, "MODEL IS OVER-PARAMETERIZED. REDUCE # OF INPUT SERIES."},
    {32, "IN RMPDIV REPORT THIS ERROR TO ZMT"},
    {36, "IN RMPDIV REPORT THIS ERROR TO ZMT"},
    {37, "IN RMPDIV REPORT THIS ERROR TO ZMT"},
    {52, "EXCEEDS MAXRWS IN BJMAIN (BJTFID) REPORT ERROR TO ZMT"},
    {53, "EXCEEDS MAXRWS IN BJMAIN (BJUID)  REPORT ERROR TO ZMT"},
    {54, "EXCEEDS MAXRWS IN BJMAIN (BJDC)   REPORT ERROR TO ZMT"},
    {55, "EXCEEDS MAXRWS IN BJMAIN (BJAID)  REPORT ERROR TO ZMT"},
    {57, "EXCEEDS MAXRWS IN BJMAIN (BJSIM)  REPORT ERROR TO ZMT"},
    {62, "EXCEEDS MAXIWS IN BJMAIN (BJTFID) REPORT ERROR TO ZMT"},
    {63, "EXCEEDS MAXIWS IN BJMAIN (BJUID)  REPORT ERROR TO ZMT"},
    {64, "EXCEEDS MAXIWS IN BJMAIN (BJDC)   REPORT THIS ERROR TO ZMT"},
    {65, "EXCEEDS MAXIWS IN BJMAIN (BJAID)  REPORT ERROR TO ZMT"},
    {66, "TOTAL NUMBER OF PARAMETERS (MAXTNP) EXCEEDED REPORT THIS ERROR TO ZMT"},
    {67, "IN MSFILT REPORT THIS ERROR TO ZMT"},
    {50, "COULD NOT OPEN FITTED.TXT"},
    {1005, "THE FILE FAST.DAT INDICATES 0 OBSERVATIONS."},
    {1006, "THE FILE FAST.DAT INDICATES 0 SERIES."},
    {1007, "FILE FAST.DAT INDICATES THAT PERIODICITY IS INVALID."},
    {1008, " FIRST YEAR IS LESS THAN 2001"},
    {1009, "FAST.DAT INDICATES THAT THE FIRST YEAR EXCEEDS LIMITS."},
    {1010, "NUMBER OF OBSERVATIONS EXCEEDS MAXIMUM ALLOWED"},
    {1014, "THE FILE FAST.DAT HAS TOO FEW SERIES NAMES."},
    {1015, "THE FILE FAST.DAT HAS TOO FEW OBSERVATIONS."},
    {1035, "A PROBLEM WAS ENCOUNTERED IN PREPARING FOR SIMULATION."},
    {1036, "FAST.DAT DOES NOT EXIST"},
    {1051, "NUMBER OF SERIES EXCEEDS MAXIMUM ALLOWED"},
    {1054, "NON-NUL REF FOR FUTURE VALUES FOR CAUSE SERIES IS EXPCTED (A)ADVIS ZMT"},
    {1055, "CAUSE SERIES FILE DOES NOT EXIST REPORT THIS ERROR TO ZMT"},
    {1056, "NON-NUL REF FOR FUTURE VALUES FOR CAUSE SERIES IS EXPCTED (B) ADVISE ZMT"},
    {1058, "FAILED CALLED TO DETCHK AT 1 REPORT THIS TO ZMT"},
    {1061, "FAILED CALLED TO DETCHK AT 2 REPORT THIS TO ZMT"},
    {1070, "THE FILE  FAST.DAT  IS MALFORMED. ISERCB:DEL FILE & REBOOT SYS ADVISE ZMT"},
    {1073, "FAST.DAT DOES NOT EXIST."},
    {1074, "QUICKF.MOD DOES NOT EXIST."},
    {1075, "A DYN SERIES MUST BE A TYPE 1"},
    {2002, "ERR READ ENGINE.ZMT"},
    {2015, "ERR READ ENGINE.ZMT   MAXIMUM LEAD FOR SERIES NAMED MOVE+ ADVISE ZMT"},
    {2018, "ERR READ ENGINE.ZMT   USE DIFF FACTORS FROM ARIMA IN TF MODEL ADVISE ZMT"},
    {2020, "ERR READ ENGINE.ZMT ENABLE MODEL ESTIMATION ADVISE ZMT"},
    {2024, "ERR READ ENGINE.ZMT % CHANGE IN ERROR SUM OF SQUARES ADVISE ZMT"},
    {2025, "ERR READ ENGINE.ZMT % CHANGE IN THE PARAMETER VALUES ADVISE ZMT"},
    {2026, "ERR READ ENGINE.ZMT MAXIMUM # OF ITERATIONS ADVISE ZMT"},
    {2027, "ERR READ ENGINE.ZMT NECESSITY:  ADVISE ZMT"},
    {2028, "ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR NECESSITY  ADVISE ZMT"},
    {2029, "ERR READ ENGINE.ZMT  CONSTRAIN  CAUSAL COEFFICIENTS  IN MODEL ADVISE ZMT"},
    {2030, "ERR READ ENGINE.ZMT SUFFICIENCY (STOCHASTIC STRUCTURE ) : ADVISE ZMT"},
    {2031, "ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR SUFFICIENCY (SS) ADVISE ZMT"},
    {2035, "ERR READ ENGINE.ZMT SUFFICIENCY (DETERMINISTIC STRUCTURE ) : ADVISE ZMT"},
    {2037, "ERR READ ENGINE.ZMT  CONFIDENCE LEVEL FOR SUFFICIENCY (DS)   ADVISE ZMT"},
    {2038, "ERR READ ENGINE.ZMT  MAXIMUM NUM OF OUTLIERS TO BE IDENTIFIED ADVISE ZMT"},
    {2039, "ERR READ ENGINE.ZMT  INCLUDE PULSE VARIABLES ADVISE ZMT"},
    {2041, "ERR READ ENGINE.ZMT  INCLUDE STEP VARIABLES ADVISE ZMT"},
    {2042, "ERR READ ENGINE.ZMT   MINIMUM NUMBER OF OBSERVATIONS IN GROUP ADVISE ZMT"},
    {2043, "ERR READ ENGINE.ZMT  INCLUDE SEASONAL PULSE VARIABLES ADVISE ZMT"},
    {2044, "ERR READ ENGINE.ZMT  INCLUDE LOCAL TRENDS ADVISE ZMT"},
    {2047, "ERR READ ENGINE.ZMT  ENABLE AUTO FIXUP FOR SEASONAL DUMMIES ADVISE ZMT"},
    {2050, "ERR READ ENGINE.ZMT   NUMBER OF LAMBDA VAL TO EVALUATE IN EST ADVISE ZMT"},
    {2051, "ERR READ ENGINE.ZMT   spacer ADVISE ZMT"},
    {2052, "ERR READ ENGINE.ZMT   LAMBDA VALUES TO EVALUATE (4F4.0) ADVISE ZMT"},
    {2053, "ERR READ ENGINE.ZMT  DISCRETE CHANGE TEST FOR VARIANCE  ADVISE ZMT"},
    {2054, "ERR READ ENGINE.ZMT   CONFIDENCE LEVEL FOR VARIANCE TEST ADVISE ZMT"},
    {2055, "ERR READ ENGINE.ZMT   MINIMUM NUMBER OF RESIDUALS TO POOL ADVISE ZMT"},
    {2056, "ERR READ ENGINE.ZMT   CONSTANCY OF PARAMETERS: ADVISE ZMT"},
    {2057, "ERR READ ENGINE.ZMT    CONFIDENCE LEVEL FOR CONSTANCY TEST ADVISE ZMT"},
    {2058, "ERR READ ENGINE.ZMT ENABLE MODEL FORECASTING ADVISE ZMT"},
    {2060, "ERR READ ENGINE.ZMT  # OF FORECAST VALUES TO COMPUTE ADVISE ZMT"},
    {2061, "ERR READ ENGINE.ZMT  CONFIDENCE LIMIT FOR THE FORECASTS (%) ADVISE ZMT"},
    {2062, "ERR READ ENGINE.ZMT  CONVERT THE FORECAST VAL TO POSITIVE VAL ADVISE ZMT"},
    {2063, "ERR READ ENGINE.ZMT  CONVERT THE FORECAST VALUES TO INTEGERS  ADVISE ZMT"},
    {2064, "ERR READ ENGINE.ZMT  CONVERT PULSE AT LAST OBSERVATION TO STEP ADVISE ZMT"},
    {2065, "ERR READ ENGINE.ZMT  CONVERT PULSE TO SEAS PULSE (SAVE LAST OBS)ADVISE ZMT"},
    {2066, "ERR READ ENGINE.ZMT SIMULATION ENABLED (0=NO 1=YES) ADVISE ZMT"},
    {2067, "ERR READ ENGINE.ZMT  VARIANCE OF THE NOISE SERIES ADVISE ZMT"},
    {2068, "ERR READ ENGINE.ZMT  SEED VALUE TO START ( 0 FOR CLOCK ) ADVISE ZMT"},
    {2102, "EXITING DUE TO RETAINED VALUE =    -999.999"},
    {2103, "POOLED ANALYSIS REQUIRES A USER SPECIFIED MODEL"},
    {2105, "NUMBER OF OBSERVATIONS IS INSUFFICIENT FOR THE SPECIFIED MODEL"},
    {2112, "ERR READ ENGINE.ZMT STORE  MODEL FORM (YES/NO) ADVISE ZMT"},
    {2121, "ERR READ ENGINE.ZMT        PRINT EXCEPTION REPORT"},
    {2128, "ERROR CLOSING OPENTEST.ZMT"},
    {2229, "ERROR IN FILE I/O IN ZMTOPEN"},
    {2143, "LOGARITHMIC TRANSFORMATION DID NOT HELP IN TOURNAMENT."},
    {2147, "PROBLEM B"},
    {2148, "PROBLEM C"},
    {2149, "TEMP ERROR CODE TO ALLOW ME TO EXIT CLEANLY . I RESET THIS TO 0"},
    {2151, "WHEN SPECIFYING FUTURE VALUES DATAYOU.123 MUST EXIST"},
    {2155, "VELTRIX HAS IDENTIFIED A LINEAR REDUNDANCY. DELETE REDUNDANT VARIABLES."},
    {2157, "PROBLEM WITH FAST.DAT"},
    {2159, "PROBLEMS WITH TIME TREND MODEL. REQUIRES THAT USER PREPARE NONCAUSAL."},
    {2162, "SPARSE ANALYSIS PROBLEM."},
    {2163, "PROBLEMS WITH SEASONAL TIME TREND MODEL. NOT VALID FOR THIS SEASONALITY."},
    {2164, "PROBLEMS WITH OLS OR OLSP MODEL. REQUIRES CAUSAL VARIABLES."},
    {2177, "PROBLEMS WITH DATAYOU.123 (A)"},
    {2180, "ARRAY.API HAS INCORRECT # OF OBSERVATIONS."},
    {2181, "ARRAY.API HAS INCORRECT # OF FUTURE VALUES."},
    {2182, "ARRAY.API HAS INCORRECT # OF RETAINED VALUES OR FUTURE VALUES."},
    {2190, "STARTMOD.123 MALFORMED           ."},
    {2191, "DATAPROP (6) IS NOT CORRECT. FUTURE VALUES FOR INPUT SERIES ARE NEEDED."},
    {2192, "DATAPROP(6)=(8)<>(7)"},
    {2195, "AUTO-ARIMA NOT ALLOWED FOR CAUSAL."},
    {2199, "MODEL REUSE IS NOT COMPATIBLE      WITH RETAINED DATA."},
    {2202, "PROBLEMS WITH ENGINE.ZMT"},
    {2210, "PROBLEM WITH DEGREES OF FREEDOM    SIMPLIFY MODEL"},
    {2214, "STARTING MODEL REQUIRES AN ENGINE.ZMT FILE."},
    {2217, "PROBLEMS WITH A SERIES NAME"},
    {2218, "PROBLEMS WITH DATAYOU.123 (B)"},
    {2219, "OUTPUT SERIES MUST BE TYPE 0"},
    {2220, "DATAPROP(6) EXCEEDS (7)=(8)"},
    {2221, "MAX DIFFERENCING HAS BEEN VIOLATED"},
    {2224, "UNABLE TO PURGE AN UNNEEDED SERIES"},
    {2226, "MODEL DOES NOT MATCH THE DATA"},
    {2229, "ERROR IN FILE I/O IN IRIDA"},
    {2300, "PROBLEMS WITH SESAME COULD NOTREAD"},
    {2301, "PROBLEMS WITH NST IN ENGINE.ZMT"},
    {2232, "# RETAINED VALUES EXCEEDS MAXIMUM  OF 52 THUS SET # FORECASTS =< 52"},
    {2237, "INTERACTION EFFECTS REQUIRE A STARTING DATE."},
    {2238, "MAXIMUM NUMBER OF FORECASTS HAS BEEXCEEDED (600)"},
    {2239, "ERROR IN FILE I/O IN FIOGTU"},
    {2240, "# RETAINED IN ROLLING.ZMT MUST BE = # OF FORECASTS"},
    {9800, "NOT AN ERROR CODE . JUST A RETURN"},
    {2245, "ERROR READING VX50PRO.123 AN INTERIM FORECAST FILE"},
    {2300, "ERROR OPENING A FILE IN SESAME"},
    {2350, "FINISHED THE ROLLING HORIZON STEP"},
    {2355, "DAILY DATA REQUIRES THE FIRST YEAR TO BE LESS THAN 2001"},
    {2360, "PROBLEM WITH SIM FORECASTING VARIANCE."},
    {2361, "PROBLEM READING UCM.ZMT FILE"},
    {2362, "CAN NOT DO ID ONLY WITH KITCHEN-SINK DATA."},
    {2363, "# OF FORECASTS MUST BE THE SAME AS THE SECOND LINE IN ROLLING.ZMT"},
    {2364, "VELTRIX SUGGESTS RERUNNING WITH TH E TRIGGER FILE NOWEEKLY.ZMT"},
    {2367, "YOU CANT HAVE A NONZERO TYPE SERIS AND A NON-FORECAST"},
    {2366, "PLEASE RERUN: DISABLE EITHER VARIANCE CONSTANCY OR SIMULATION"},
};

// Every line of the note catalogue that carries text or is marked blank, by number.
const std::vector<std::pair<int, std::string>> kListedNotes = {
    {1, "NOTE ->  If a time series has negative numbers,then a xform."},
    {2, "         can not be applied.  If the output/univ series."},
    {3, "         has a negative number, then the lam search is off."},
    {4, "WARNING -> After differencing the series, the # of eff n."},
    {5, "           is less than 1.  The program is stopping."},
    {6, "NOTE -> The cross correlations are not computed for I~ ser."},
    {7, "NOTE -> The program is deleting the input series from model"},
    {8, "WARNING -> If a time series has negative numbers,then a tran"},
    {9, "           can not be applied.  The set of obs withheld."},
    {10, "           updating has at least one negative number."},
    {11, "WARNING -> This time series can not be modeled by heuristics."},
    {12, "           The program is stopping here.  Check your data."},
    {13, "           values and/or contact ZMT to report this problem"},
    {14, "NOTE-> This model needs more parameters than the allowed max"},
    {15, "       the program can not add more parameters."},
    {16, "NOTE -> NOT ENOUGH SPACE. PLEASE REDUCE # OF RETAINED OBS"},
    {17, "*CHOW TEST (PARAMETER CONSTANCY) VOID WITH A LEVEL SHIFT IN THE MODEL.*"},
    {18, "*CHOW TEST (PARAMETER CONSTANCY) VOID WITH A SESONAL PULSE IN THE MODEL.*"},
    {19, "*CHOW TEST (PARAMETER CONSTANCY) VOID WITH A DETERMINISTIC TREND IN THE MODEL.*"},
    {20, ""},
    {21, "# Move to the veltrixR directory."},
    {22, "setwd(\"~/veltrixR\")"},
    {23, "# Load the library."},
    {24, "library(veltrix)"},
    {25, "# Initialize the veltrix package."},
    {26, "veltrixInitPackage()"},
    {29, "# Set the Z values."},
    {30, "dblHistoricalValues_Z <- c("},
    {31, "# Create a matrix with one column of Z values."},
    {32, "mZ <- matrix(dblHistoricalValues_Z,"},
    {33, "                ncol=1,"},
    {34, "dimnames=list(c(1:length(dblHistoricalValues_Z)),c(\"Z\")))"},
    {35, "# Create a time series from the matrix."},
    {36, "NOTE -> THE PROGRAM HAS ENCOUNTERED:"},
    {37, "        ESTIMATED PARAMETERS EXCEEDS MAX"},
    {38, ""},
    {39, "        A STATISTICIAN AT YOUR SIDE.(B)"},
    {40, "ENGINE.ZMT EXISTS AND IS BEING USED."},
    {41, "A MODEL HAS BEEN SPECIFIED EITHER FROM A LIST OF PRESET MODELS OR BY THE USER."},
    {42, "VARIABLES REFLECTING  PROMOTION WEEK HAVE BEEN ADDED TO THE MODEL."},
    {43, "NOTE -> The program is SIMPLIFYING the model by replacing two numerator"},
    {44, "        coefficients by a DIFFERENCING OPERATOR or order 1 and one coefficient."},
    {45, "NOTE -> The program is SIMPLIFYING the model by DELETING THE APPARENT REDUNDANT"},
    {46, "        AR(1) AND MA(1) WITH A SIMPLE TREND INPUT SERIES."},
    {47, " POOLED CROSS-SECTIONAL ANALYSIS IN EFFECT."},
    {48, "NOTE ->  AT LEAST TWO AVAILABLE SLOTS EXIST THUS WE CAN EVALUATE LOCAL TRENDS"},
    {49, "    Examining the need to include intervention series as the initial model."},
    {50, "NOTE -> Restructuring the MODEL in order to attain estimability."},
    {51, "NOTE -> The program is SIMPLIFYING the model by CANCELLING the ARMA structure"},
    {52, "        as we have identified potential redundancy."},
    {53, "NOTE -> The program is SIMPLIFYING the model by DELETING the NONINVERTIBLE MA(1)"},
    {54, "NOTE -> The program is SIMPLIFYING the model by  DELETING  the NON-INVERTIBLE"},
    {55, "        MA(2).  (A)"},
    {56, "NOTE -> The program is SIMPLIFYING the model by  DELETING POTENTIALLY"},
    {57, "        REDUNDANT STRUCTURE"},
    {58, "NOTE -> The program is SIMPLIFYING the model by  DELETING  the NON-INVERTIBLE"},
    {59, "        MA(2).  (B)"},
    {60, "NOTE -> The program is SIMPLIFYING the model by  DELETING  the NON-INVERTIBLE"},
    {61, "        MA(2).  (C)"},
    {62, "NOTE -> The program is REPLACING ARMA STRUCTURE WITH A DIFFERENCING FACTOR (B)"},
    {63, "                             A D V I S O R Y !"},
    {64, "     NOT ENOUGH OBSERVATIONS TO PERFORM TEST FOR CONSTANCY OF PARAMETERS."},
    {65, " CONSTANCY TEST FOR PARAMETERS WAS PERFORMED AND IMPLEMENTED."},
    {66, " CONSTANCY TEST FOR PARAMETERS WAS PERFORMED BUT NO BREAKPOINTS WERE FOUND."},
    {67, ""},
    {68, " CONSTANCY TEST FOR PARAMETERS           WAS PERFORMED BUT NO"},
    {69, " IMPLEMENTATION WAS REQUESTED."},
    {70, " CONSTANCY TEST FOR PARAMETERS           IS NOT PERFORMED WITH"},
    {71, " INTERVENTION SERIES (I~T)."},
    {76, "NOTE ->  The total number of parameters in the model exceeds MAXTNP."},
    {77, "NOTE -> Deleting model structure."},
    {78, "AUTOMATIC MODELLING IS PROCEEDING WITHOUT ANY PRE-SUGGESTED MODEL."},
    {79, "AUTOMATIC MODELLING IS PROCEEDING WITH A PRE-SUGGESTED MODEL."},
    {80, "THIS INITIAL MODEL HAS BEEN SUGGESTED BY VELTRIX."},
    {81, "THIS INITIAL MODEL HAS BEEN SUGGESTED BY THE USER."},
    {82, "A COMPLETE SET OF FIXED_EFFECT SEASONAL DUMMIES (VARIABLES) IS INCLUDED."},
    {83, "     D-W STATISTIC SUGGESTS SIGNIFICANT POSITIVE AUTOCORRELATION for lag1."},
    {84, "     D-W STATISTIC IS INCONCLUSIVE."},
    {85, "     D-W STATISTIC SUGGESTS NO SIGNIFICANT AUTOCORRELATION for lag1."},
    {86, "     D-W STATISTIC SUGGESTS SIGNIFICANT NEGATIVE AUTOCORRELATION for lag1."},
    {87, "MODELS ARE PRESENTED:"},
    {88, "1.PURE MODEL IN TERMS OF THE INPUTS"},
    {89, "  Y=K1+[W(B)/D(B)]*X+[THETA(B)/PHI(B)]*A"},
    {90, "2.AS A MIXED MODEL INCLUDING LAGS OF Y"},
    {91, "  D(B)*PHI(B)*Y= K2"},
    {92, "                =+PHI(B)*W(B)*X"},
    {93, "                =+D(B)*THETA(B)*A"},
    {94, "        WHERE K2 = K1*[D(B)*PHI(B)]"},
    {95, "         OR   K1 = K2*/[D(B)*PHI(B)]"},
    {96, "ESTIMATION IS ACTUALLY DONE AS A (2)"},
    {97, "WHILE THE TABLE PRESENTS IT AS A (1)."},
    {98, "IN THE TABLE THE CONSTANT IS K2 WHILE"},
    {99, "PRESENTED IN FORM (1) THE CONSTANT IS K1"},
    {100, "WE PRESENT IT HERE IN FORM (2)."},
    {101, " MODEL EXPRESSED AS AN XARMAX"},
    {102, "Y[t] =   a[1]Y[t-1] + ... + a[p]Y[t-p]"},
    {103, "       + w[0]X[t-0] + ... + w[r]X[t-r]"},
    {104, "       + b[1]a[t-1] + ... + b[q]a[t-q]"},
    {105, "       + constant"},
    {106, ""},
    {107, ""},
    {108, "ERROR ADJUSTMENT"},
    {109, "NO CONSTANT IN MODEL"},
    {110, "SOURCE"},
    {111, "----------"},
    {112, "CONSTANT:"},
    {113, "USER SUGGESTED:"},
    {114, "ZMT SUGGESTED:"},
    {115, "LAG Y"},
    {116, "ERROR"},
    {117, "PREDICTION:"},
    {118, "TREND:"},
    {119, "To do science is to search for repeated  patterns."},
    {120, "To detect anomalies is to identify values that do not follow repeated patterns."},
    {121, "For whoever knows the ways of Nature will more easily notice her deviations"},
    {122, "and, on the other hand, whoever knows her deviations will more accurately"},
    {123, "describe her ways."},
    {124, "VELTRIX WILL ANSWER THE FOLLOWING QUESTION"},
    {125, "Can you tell me the probability that a single data point (e.g. the latest"},
    {126, "reading) came from the distribution represented by all the previous data points?"},
    {127, "One learns the rules by observing when the current rules fail."},
    {128, "WE PRESENT THE MODEL AS A PDL/ADL"},
    {129, ""},
    {130, "Y[t] =   a[1]X[t] + ... + a[p]X[t-p]"},
    {131, "       + b[1]Y[t] + ... + b[p]Y[t-p]"},
    {132, "       + constant"},
    {133, " NUMBER OF FORECASTS EXCEEDS NUMBER OF COMPUTED ACF"},
    {134, " THUS NO SAFETY STOCK CALCULATIONS ARE PERFORMED."},
    {135, " THIS CAN OCCUR IF A MODEL IS ASSUMED."},
    {136, " THIS CAN OCCUR IF INTERMITTENT DEMAND IS IN EFFECT"},
    {137, " THE FILE AC3 CONTAINS AUTOCORRELATIONS LESS THAN THE LENGTH OF THE FORECAST."},
    {138, " PROBABILITY REPORT NOT AVAILABLE (STDD=0.0)"},
    {139, "     PROBABILITY OF EXCEEDING:   TARGET  IS NOT AVAILABLE"},
    {140, "THE SHORT TERM EFFECT OF X ON Y"},
    {141, "THE LONG TERM EFFECT OF A UNIT CHANGE IN X ON Y"},
    {142, "THE LONG RUN MULTIPLIER IS"},
    {143, "THE LONG RUN MULTIPLIER STANDARD ERROR IS"},
    {144, "THE LONG RUN MULTIPLIER T TEST         IS                                      I"},
    {145, "THE LONG RUN MULTIPLIER ALPHA PROB."},
    {146, "SINCE 1234567890 IS NOT BETWEEN -1 AND 0 THE ECM APPROACH IS REJECTED"},
    {147, "A ONE UNIT INCREASE IN X IMMEDIATELY PRODUCES A"},
    {148, "1234567890 ,SPREAD OVER THE FUTURE"},
    {149, "AT A RATE OF 1234567890% PER TIME PERIOD"},
    {150, "Y WILL INCREASE BY 1234567890 POINTS AT t"},
    {151, "Y WILL INCREASE BY 1234567890 POINTS AT t+1"},
    {152, "Y WILL INCREASE BY 1234567890 POINTS AT t+2"},
    {153, "Y WILL INCREASE BY 1234567890 POINTS AT t+3"},
    {154, "Y WILL INCREASE BY 1234567890 POINTS AT t+4"},
    {155, "Y WILL INCREASE BY 1234567890 POINTS AT t+5"},
    {156, "Y WILL INCREASE BY 1234567890 POINTS AT t+6"},
    {157, "Y WILL INCREASE BY 1234567890 POINTS AT t+7"},
    {158, "UNTIL THE CHANGE IN X AT SOME T HAS VIRTUALLY"},
    {159, "tsZ <- ts(mZ,start=c(1980,1),frequency=12)"},
    {160, "# Make an Z          veltrix object."},
    {161, "objZ <-       veltrix(tsZ,"},
    {162, "                        iDataType=c(0),"},
    {163, "                        iObjective=c(0,0,0),"},
    {164, "                        iNumberOfRetainedValues=0,"},
    {165, "                        iNumberOfForecastValues=33,"},
    {166, "                        cPath=\".\\\\Output\")"},
    {167, "# Run the calculation."},
    {168, "objZ <- veltrixRun(objZ)"},
    {169, "# Print the status."},
    {170, "print(objZ$cStatus)"},
    {171, "# Print the results"},
    {172, "# The selection parameter selects the values to print:"},
    {173, "# a = Actual,"},
    {174, "# c = Cleansed (Adjusted),"},
    {175, "# e = Equations,"},
    {176, "# f = Forecast,"},
    {177, "# h = Historical,"},
    {178, "# i = Interventions,"},
    {179, "# r = Residual,"},
    {180, "# t = Fitted."},
    {181, "veltrixPrint(objZ,selection=\"acefhirt\")"},
    {182, "# Plot the result."},
    {183, "# The selection parameter selects the values to plot:"},
    {184, "# a = Actual,"},
    {185, "# c = Cleansed (Adjusted),"},
    {186, "# f = Forecast,"},
    {187, "# h = Historical,"},
    {188, "# i = Interventions,"},
    {189, "# n = Retained,"},
    {190, "# r = Residual,"},
    {191, "# t = Fitted,"},
    {192, "# u = Future."},
    {193, "veltrixPlot(objZ,selection=\"acfhinrtu\")"},
    {194, "# Unload the veltrix library."},
    {195, "unloadNamespace(\"veltrix\")"},
    {196, "*CHOW TEST (PARAMETER CONSTANCY) VOID WITH SPARSE DATA.*"},
    {197, "*CHOW TEST (PARAMETER CONSTANCY) VOID WITH LESS THAN THREE SEASONS.*"},
    {198, "*CHOW TEST (PARAMETER CONSTANCY) VOID BY TRIGGER FILE ... NOPARCON.ZMT   .*"},
    {199, "*CHOW TEST (PARAMETER CONSTANCY) VOID WITH A WHITE NOISE MODEL.*"},
    {200, "  ecm_reformatted.pptx SLIDE 70 where DELXt is X(t)-X(t-1)"},
    {201, " Yt = a + B0Yt-1 + B1Xt + B2Xt-1 + et"},
    {202, " Yt = a + (B0 - 1)Yt-1+ B1Xt + B2Xt-1 + et"},
    {203, " Yt = a + (B0 - 1)Yt-1+ B1*(DELXt)+ (B1 + B2)Xt-1 + et"},
    {204, " Yt = a + f0Yt-1 + B1*(DELXt) + f1Xt-1 + et"},
    {205, " Where f0 = B0 - 1 and f1 = B1 + B2"},
    {206, " We can rewrite this equation in error correction form as"},
    {207, " Yt = a + B1*(DELXt) - f0(Yt-1 - f1Xt-1) + et"},
    {208, ""},
    {209, ""},
    {210, ""},
};

// Takes a copy and drops blanks from the end only, so the indent of a catalogue text survives:
// note 2 keeps its nine leading blanks. A line of nothing but blanks comes back empty, which is
// how a listed blank note matches its empty entry. Tabs and line ends are left alone.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Builds the expected table line: the code right-aligned in five columns, one blank, the text,
// then blanks up to 81 columns. Code 2993 takes columns 2-5 and its text starts in column 7; code
// 0 has four blanks before it. Comparing against the whole line checks the layout and the padding
// along with the words.
std::string codeLineOf(int code, const std::string& text) {
    char field[6];
    // The buffer holds five characters and the terminator, and snprintf cuts anything longer, so a
    // code passed here must fit in five columns. The codes laid out in these tests have at most
    // four digits.
    std::snprintf(field, sizeof field, "%5d", code);
    std::string line = std::string(field) + " " + text;
    // resize both pads and cuts. Six columns are taken by the code and its blank, so a text longer
    // than 75 characters would lose its end here and the expected line would no longer carry the
    // listed text.
    line.resize(81, ' ');
    return line;
}

// Gives each test freshly built catalogues and cleared report switches. CAT and OPT are global
// state, and some tests here blank or overwrite the tables, so a test that compares table lines
// must not depend on what ran before it.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switches must be zero at the start, because one left on by an earlier test can open
        // the gate of the note printer and make a test that expects no output fail.
        OPT.IPRSW.fill(0);
        MAKEBJ1C();
        MAKEBJ1B();
    }
    // Switches set in a test body, such as IPRSW(27) = 3, are cleared again so that tests outside
    // this fixture do not inherit them.
    void TearDown() override { OPT.IPRSW.fill(0); }
};

// ---- The return-code catalogue as built ----

TEST_F(CatalogueTest, ReturnCodeLinesHoldEveryListedCodeInOrderThenOursThenBlanks) {
    ASSERT_EQ(kListedCodes.size(), 144u);
    for (std::size_t k = 1; k <= kListedCodes.size(); ++k) {
        const auto& [code, text] = kListedCodes[k - 1];
        EXPECT_EQ(CAT.RETCAT(k), codeLineOf(code, text)) << "line " << k;
    }
    EXPECT_EQ(CAT.RETCAT(145), codeLineOf(2991, "A SERIES VALUE IS NOT A NUMBER (NAN OR INFINITE)"));
    EXPECT_EQ(CAT.RETCAT(147), codeLineOf(2993, "THE RUN FOLDER COULD NOT BE ENTERED"));
    EXPECT_EQ(CAT.RETCAT(148), codeLineOf(2994, "THE FINAL MODEL HAS MORE USABLE RESIDUALS THAN OBSERVATIONS"));
    EXPECT_EQ(CAT.RETCAT(149), codeLineOf(2996, "THE RUN FOLDER IS IN USE BY ANOTHER RUN"));
    EXPECT_EQ(CAT.RETCAT(150), codeLineOf(2997, "THE RUN FOLDER IN SPATH.TXT IS LONGER THAN 64 CHARACTERS"));
    EXPECT_EQ(CAT.RETCAT(151),
              codeLineOf(2973, "THE STORED LIGHT MODEL IS BEYOND ITS LIMITS OR THE CALLER'S ARRAYS"));
    EXPECT_EQ(CAT.RETCAT(152),
              codeLineOf(2995, "THE FINAL RESIDUALS ARE NOT THOSE OF THE FINAL MODEL'S COEFFICIENTS"));
    EXPECT_EQ(CAT.RETCAT(153), codeLineOf(2998, "THE RUN FOLDER MAY NOT BE WRITTEN"));
    for (std::size_t k = 154; k <= 160; ++k) EXPECT_EQ(CAT.RETCAT(k), std::string(81, ' ')) << "line " << k;
}

// A run that fails before its set-up has its status text all the same.
TEST(CatalogueLookup, AnUnbuiltTableIsLaidOutFirst) {
    // A plain TEST, because the fixture's SetUp would build the table first. Empty strings stand
    // for the unbuilt state, which differs from a table of 81-blank lines that already has the
    // built width. The lookup has to lay out the table itself before it can find the code.
    CAT.RETCAT.fill(std::string());
    // The leading blank belongs to the code field: a four-digit code leaves the first of its five
    // columns empty, and rtrim does not touch it.
    EXPECT_EQ(rtrim(retcatLine(2993, CodeMatch::First)), " 2993 THE RUN FOLDER COULD NOT BE ENTERED");
}

TEST_F(CatalogueTest, EveryCatalogueLineIs81Characters) {
    // Goes through the whole tables, so unused and blank lines are held to the width too.
    // Comparisons that use rtrim cannot notice a missing or extra blank at the end of a line; this
    // test does.
    for (const std::string& line : CAT.RETCAT) EXPECT_EQ(line.size(), 81u);
    for (const std::string& line : CAT.NOTCAT) EXPECT_EQ(line.size(), 81u);
}

TEST_F(CatalogueTest, BuildersReplaceWhateverTheTablesHeld) {
    CAT.RETCAT(3) = "garbage";
    CAT.RETCAT(160) = "  777 STRAY";
    CAT.NOTCAT(27) = "stray";
    CAT.NOTCAT(1) = "";
    // SetUp has already built both tables, so this is a second build over existing content. The
    // builders have to be repeatable and must neither append to a line nor keep any of it.
    MAKEBJ1C();
    MAKEBJ1B();
    EXPECT_EQ(CAT.RETCAT(3), codeLineOf(3, "RETURN INDICATES A STOP IN  BJEST GM REPORT ERROR TO ZMT"));
    EXPECT_EQ(CAT.RETCAT(160), std::string(81, ' '));
    EXPECT_EQ(CAT.NOTCAT(27), std::string(81, ' '));
    EXPECT_EQ(rtrim(CAT.NOTCAT(1)), "NOTE ->  If a time series has negative numbers,then a xform.");
}

// ---- Lookups ----

TEST(ReturnCodeText, TextsOfCodesTakeTheFirstLineOfADuplicate) {
    // The codes cover the edges of the lookup. 2229 and 2300 each occur twice in the catalogue and
    // must give the earlier text. 1008 has an extra leading blank in its table text that the
    // result does not keep. 2366 comes after 2367, so a search that stopped at the first larger
    // code would miss it. The last four, among them a negative code and one too wide for the
    // five-column field, have no entry and give the not-found text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "VELTRIX FINISHED CLEAN AND GREEN !"},
        {1, "RETURN INDICATES A STOP IN  BJUID REPORT THIS ERROR TO ZMT"},
        {21, "USER TERMINATED PROCESS"},
        {50, "COULD NOT OPEN FITTED.TXT"},
        {1008, "FIRST YEAR IS LESS THAN 2001"},
        {2229, "ERROR IN FILE I/O IN ZMTOPEN"},
        {2300, "PROBLEMS WITH SESAME COULD NOTREAD"},
        {2301, "PROBLEMS WITH NST IN ENGINE.ZMT"},
        {2367, "YOU CANT HAVE A NONZERO TYPE SERIS AND A NON-FORECAST"},
        {2366, "PLEASE RERUN: DISABLE EITHER VARIANCE CONSTANCY OR SIMULATION"},
        {9800, "NOT AN ERROR CODE . JUST A RETURN"},
        {2991, "A SERIES VALUE IS NOT A NUMBER (NAN OR INFINITE)"},
        {2189, "ERROR NOT FOUND  .... PLEASE REPORT THIS TO ZMT"},
        {2174, "ERROR NOT FOUND  .... PLEASE REPORT THIS TO ZMT"},
        {-1, "ERROR NOT FOUND  .... PLEASE REPORT THIS TO ZMT"},
        {123456, "ERROR NOT FOUND  .... PLEASE REPORT THIS TO ZMT"},
    };
    // The result is compared as it comes, so returnCodeText must deliver the bare text without the
    // code field or the padding. retcatLine differs in this: it gives the whole 81-column line.
    for (const auto& [code, text] : cases) EXPECT_EQ(returnCodeText(code), text) << "code " << code;
}

TEST(ReturnCodeText, DoesNotNeedTheBuiltTable) {
    // These are blank lines of full width, so no table line can match 2240. The right answer then
    // shows that the text does not depend on what RETCAT holds at the time.
    CAT.RETCAT.fill(std::string(81, ' '));
    EXPECT_EQ(returnCodeText(2240), "# RETAINED IN ROLLING.ZMT MUST BE = # OF FORECASTS");
    // The blanked table is global and this test has no fixture to restore it, so it is rebuilt
    // here for whatever test runs next.
    MAKEBJ1C();
}

TEST_F(CatalogueTest, LineLookupKeepsTheFirstOrTheLastMatch) {
    struct Case {
        int code;
        CodeMatch match;
        int line;
    };
    const std::vector<Case> cases = {
        {0, CodeMatch::First, 1},       {0, CodeMatch::Last, 1},
        {2229, CodeMatch::First, 94},   {2229, CodeMatch::Last, 125},
        {2300, CodeMatch::First, 126},  {2300, CodeMatch::Last, 135},
        {9800, CodeMatch::First, 133},  {2366, CodeMatch::Last, 144},
        {2991, CodeMatch::First, 145},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(retcatLine(c.code, c.match), CAT.RETCAT(static_cast<std::size_t>(c.line)))
            << "code " << c.code << (c.match == CodeMatch::First ? " first" : " last");
    }
    EXPECT_EQ(rtrim(retcatLine(2229, CodeMatch::Last)), " 2229 ERROR IN FILE I/O IN IRIDA");
    EXPECT_EQ(rtrim(retcatLine(2300, CodeMatch::Last)), " 2300 ERROR OPENING A FILE IN SESAME");
}

TEST_F(CatalogueTest, LineLookupOfAnUnknownCodeGivesTheNotFoundText) {
    // The fallback has no code field: its text starts in column 1. It is padded to 81 like a table
    // line, so found and not-found results have the same width.
    std::string expected(RC_NOT_FOUND_TEXT);
    expected.resize(81, ' ');
    // 2189 and 2174 fall inside the range of the listed codes, while 99999 is larger than all of
    // them and still fits the five columns. Neither a first nor a last match exists, so both modes
    // have to end with the same text.
    for (int code : {2189, 2174, 99999}) {
        EXPECT_EQ(retcatLine(code, CodeMatch::First), expected) << code;
        EXPECT_EQ(retcatLine(code, CodeMatch::Last), expected) << code;
    }
}

// ---- The note catalogue as built ----

TEST_F(CatalogueTest, NoteLinesAreVerbatimAndUnlistedLinesBlank) {
    // Sized 211 so that a line number from 1 to 210 is its own index; element 0 stays unused.
    std::vector<bool> listed(211, false);
    for (const auto& [line, text] : kListedNotes) {
        listed[static_cast<std::size_t>(line)] = true;
        EXPECT_EQ(rtrim(CAT.NOTCAT(static_cast<std::size_t>(line))), text) << "line " << line;
    }
    for (std::size_t k = 1; k <= 210; ++k) {
        // The lines without an entry are 27, 28 and 72-75. They must be blanks of full width,
        // because a printed range may run across them, as the range 24-28 does in a test of the
        // printer below.
        if (listed[k]) continue;
        EXPECT_EQ(CAT.NOTCAT(k), std::string(81, ' ')) << "line " << k;
    }
}

// ---- The note printer ----

class PrtmsgTest : public CatalogueTest {
protected:
    // One unit number serves for opening the report, for FSV.LUOUT and for closing. If they
    // differed, the printer would write to another unit and printed() would find an empty file.
    static constexpr int kUnit = 70;
    // The base SetUp comes first since it builds the notes that PRTMSG prints. The file is opened
    // before LUOUT names its unit. A failed open ends SetUp at the ASSERT; GoogleTest then skips
    // the test body and still calls TearDown.
    void SetUp() override {
        CatalogueTest::SetUp();
        ASSERT_TRUE(io::open(kUnit, "REPORT.TXT"));
        FSV.LUOUT = kUnit;
    }
    // Closes the unit before reading, so that buffered lines have reached the file. After this
    // call the unit takes no more output, so a test calls it once, after its last PRTMSG, or
    // reopens the unit first as the loop over the gate cases does.
    std::vector<std::string> printed() {
        io::close(kUnit);
        // The report was opened by its bare name and is read here through the folder's path. Both
        // must lead to the same file, so the run folder has to be the current folder for the
        // length of the test.
        return vxtest::readLines(folder_.file("REPORT.TXT"));
    }
    void TearDown() override {
        // Closes the unit even though printed() may have done so already, because a test can stop
        // at a failed ASSERT before it reads the output. LUOUT goes back to 0 so that later tests
        // do not name a unit whose file is closed.
        io::close(kUnit);
        FSV.LUOUT = 0;
        CatalogueTest::TearDown();
    }
    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so the
    // folder object exists when the report is opened and the unit is closed before that object
    // goes away.
    vxtest::RunFolder folder_;
};

TEST_F(PrtmsgTest, PrintsOnlyWhenAReportSwitchIsOnOrInMode2) {
    struct Case {
        int iprsw;  // the one switch set to 1, 0 for none
        int imode;
        bool prints;
    };
    // The first four rows have no switch on and show that mode 2 prints by itself while modes 0, 1
    // and 3 stay silent. The other rows use mode 1, so their outcome depends on the switch alone:
    // 17, 27 and 46 open the gate, and the neighbours 16, 18 and 47 must not.
    const std::vector<Case> cases = {
        {0, 1, false}, {0, 0, false}, {0, 3, false}, {0, 2, true},
        {17, 1, true}, {27, 1, true}, {46, 1, true},
        {16, 1, false}, {18, 1, false}, {47, 1, false},
    };
    for (const Case& c : cases) {
        OPT.IPRSW.fill(0);
        // The switches are counted from 1, so 0 means no switch and must not be used as an index.
        // The fill before this removes the switch of the previous row, which could otherwise keep
        // the gate open for a row that expects silence.
        if (c.iprsw != 0) OPT.IPRSW(static_cast<std::size_t>(c.iprsw)) = 1;
        // File and unit are renewed for each row. The previous printed() closed the unit, and
        // lines left over from an earlier row would be counted with those of this one.
        std::remove(folder_.file("REPORT.TXT").c_str());
        ASSERT_TRUE(io::open(kUnit, "REPORT.TXT"));
        // The arguments are the first line, the number of lines and the mode. An open gate prints
        // notes 6 and 7, a closed one leaves the file empty, so a count of 2 or 0 tells the two
        // apart.
        PRTMSG(6, 2, c.imode);
        const std::vector<std::string> lines = printed();
        const std::size_t expected = c.prints ? 2 : 0;
        EXPECT_EQ(lines.size(), expected) << "IPRSW(" << c.iprsw << ") mode " << c.imode;
    }
}

TEST_F(PrtmsgTest, Line144PrintsEightyCharactersEndingInI) {
    PRTMSG(144, 1, 2);
    const std::vector<std::string> lines = printed();
    // The checks on count and length are fatal because index 79 below would be out of range for a
    // missing or shorter line.
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[0][79], 'I');
    EXPECT_EQ(lines[0], CAT.NOTCAT(144).substr(0, 80));
}

TEST_F(PrtmsgTest, PrintsTheRangeInOrderBlankLinesIncluded) {
    // Mode 0 prints nothing by itself, so the output here is due to the switch. Its value is 3,
    // which shows that a switch need not be exactly 1 to count as on.
    OPT.IPRSW(27) = 3;
    PRTMSG(24, 5, 0);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(rtrim(lines[0]), "library(veltrix)");
    EXPECT_EQ(rtrim(lines[1]), "# Initialize the veltrix package.");
    EXPECT_EQ(rtrim(lines[2]), "veltrixInitPackage()");
    // Notes 27 and 28 have no text. They are written as 80 blanks, neither skipped nor shortened,
    // so five requested lines give five printed lines and the vertical spacing of a block is kept.
    EXPECT_EQ(lines[3], std::string(80, ' '));
    EXPECT_EQ(lines[4], std::string(80, ' '));
}

TEST_F(PrtmsgTest, NothingForAZeroOrNegativeCount) {
    // Mode 2 keeps the gate open, so the empty result comes from the count and not from the
    // switches. A negative count acts like zero and does not run backwards to the notes before 10.
    PRTMSG(10, 0, 2);
    PRTMSG(10, -3, 2);
    EXPECT_TRUE(printed().empty());
}

TEST_F(PrtmsgTest, LinesOutsideTheTableAreNotPrinted) {
    PRTMSG(207, 10, 2);
    PRTMSG(-1, 3, 2);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 5u);  // 207-210, then line 1
    EXPECT_EQ(rtrim(lines[0]), " Yt = a + B1*(DELXt) - f0(Yt-1 - f1Xt-1) + et");
    EXPECT_EQ(rtrim(lines[4]), "NOTE ->  If a time series has negative numbers,then a xform.");
}

}  // namespace
