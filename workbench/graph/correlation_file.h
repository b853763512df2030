// The autocorrelation files the engine leaves in the application folder,
// named after the output series: <name>.ACF (the residuals) and <name>.AC1
// (the series as observed). Each holds two blocks, the autocorrelations and
// then the partial autocorrelations, every block a header line (lag count,
// confidence level, band multiplier) and one line per lag (lag, correlation,
// standard error), the fields separated by blanks.
#pragma once

#include <QString>
#include <vector>

struct CorrelationBlock {
    int lags = 0;
    QString level;           // confidence level in percent, as written ("95")
    double multiplier = 0;   // standard errors to the band's edge (1.96)
    std::vector<double> correlation, standardError;  // per lag, index lag - 1
};

// The number a field's text starts with: blanks, a sign, digits with "."
// as the decimal point and an exponent, whatever the locale; 0 when the
// text starts with no number.
double leadingNumber(const QString& text);

// Block 1 (autocorrelations) or 2 (partial autocorrelations) of `path`.
// A missing file raises the file-not-found error, a file shorter than its
// headers announce the past-end error, a multiplier that is not wholly a
// number the type-mismatch error.
CorrelationBlock readCorrelationBlock(const QString& path, int block);
