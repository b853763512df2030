// The pooled F-test of a pooling run: whether one model fitted to the total
// describes the members as well as a model of their own each, from the
// residual sums of squares of the members' runs (SOSA, their sum) and of the
// total's run (SOSB). Written as <project stem>ANALYSIS.TXT.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pooling {

struct FTestInput {
    QStringList sFTestNames;        // at each pooling position: the file run, members first, the total last
    std::vector<double> dFTestSOS;  // the residual sum of squares of each, 0 for a run that failed
    int members = 0;          // K
    int totalObservations = 0;  // the total's historical values, N x K
    double parameters = 0;    // the parameters of the total's model
};

// A number in its general form: 15 significant digits, no trailing zeros,
// a mantissa and an exponent of two digits at least from 1E+15 up and below 0.0001.
QString generalNumber(double v);

// The report's lines, without their line ends.
QStringList fTestLines(const FTestInput& in);

// Writes the lines, each ended by CR LF, to `path`; false with the reason when it cannot.
bool writeFTestReport(const QString& path, const FTestInput& in, QString& why);

}  // namespace pooling
