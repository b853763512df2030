// The checks of the children an aggregation is to reconcile: how many, and
// whether every one is a single series with the same seasonality, start and
// length as the others and no retained values. Pure: the selection window
// shows the message and decides what a refusal ends.
#pragma once

#include <QString>
#include <QStringList>

namespace aggregation {

constexpr int MAX_CHILDREN = 149;

// Names an aggregation or pooling writes itself, and names that would reach
// outside the input folder.
bool reservedOrForeign(const QString& name);
// The refusal of a checked file: its entry, the reason, the closing words.
QString refusal(const QString& entry, const QString& text);
// A header value the files must share: the first file examined sets it.
bool agrees(QString& reference, const QString& value);

// The message that refuses a selection of `count` children; empty for 2 to 149.
QString selectionRefusal(int count);

// True when every name less its extension reads as a number (101.asc, 0012.ASC).
bool allNumericNames(const QStringList& chosen);

// The names in the order of their numbers, each kept as it is written.
QStringList sortedByNumber(const QStringList& chosen);

// The message telling that the mixed-frequency option will not be offered.
QString nonNumericNamesNotice();

// The header values every child shares, as trimmed texts.
struct ChildHeader {
    QString seasonality, majorPeriod, minorPeriod, nob;
    QString numForecasts;  // line 11 of the first child
};

struct ChildCheck {
    bool passed = false;
    QString message;  // the refusal, naming the first failing child in the order checked
    ChildHeader header;
};

// Checks the children `chosen` (names in `inDirectory`, which ends with its
// separator), from the last to the first. A name that is not a plain file
// name, or that names the parent or the pooled total, is refused first: the
// aggregation would overwrite it.
ChildCheck checkChildren(const QString& inDirectory, const QStringList& chosen);

}  // namespace aggregation
