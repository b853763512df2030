// The total of a pooling: the members checked against each other, their
// values stacked series by series, one member after the other, and written
// as the problem set TOTALPOOL.ASC in the project's input folder.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace pooling {

constexpr int MAX_MEMBERS = 149;
constexpr const char* TOTAL_FILE = "TOTALPOOL.ASC";

// The message that refuses a selection of `count` members; empty for 2 to 149.
QString selectionRefusal(int count);

// Lines 4 to 8 every member shares, as trimmed texts.
struct PoolHeader {
    QString series, seasonality, startYear, startPeriod, observations;
};

struct MemberCheck {
    bool passed = false;
    QString message;  // the refusal, naming the first member, counted from the end, that differs
    PoolHeader header;
};

// Checks the members `chosen` (names in `inDirectory`, which ends with its
// separator) from the last to the first: the last sets the references.
// A name that is not a plain file name, or names the total itself, is refused.
MemberCheck checkMembers(const QString& inDirectory, const QStringList& chosen);

// Every member's historical values in file order (S x N each); a file that
// ends early gives zeros for the rest, a line that is no number a zero.
std::vector<std::vector<double>> readMemberValues(const QString& inDirectory, const QStringList& chosen, const PoolHeader& header);

// The lines of the total: the objectives, the shared header with N x M
// observations, the first member's input names and "TOTALPOOL", zero data
// types, and for each series position every member's values in list order.
QStringList totalLines(const std::array<int, 3>& objectives, const PoolHeader& header, const QStringList& inputNames,
                       const std::vector<std::vector<double>>& members);

// The S - 1 input-series names of the member file at `path`.
QStringList inputNames(const QString& path, const PoolHeader& header);

// Builds TOTALPOOL.ASC in `inDirectory` and checks its size against its
// header; false with the message that refuses it.
bool writeTotal(const QString& inDirectory, const QStringList& chosen, const PoolHeader& header, QString& why);

}  // namespace pooling
