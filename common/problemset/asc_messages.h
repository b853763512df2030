// What the problem-set reader tells the user: the refusals M1 to M15 and the
// name warnings M16 to M19, numbers written without blanks.
#pragma once

#include <QString>

namespace problemset {

QString nonNumericPropertyMessage(int property);                      // M1
QString seriesRangeMessage(int series);                               // M2
QString seasonalityRangeMessage();                                    // M3
QString beginYearRangeMessage();                                      // M4
QString beginPeriodRangeMessage(int seasonality);                     // M5
QString observationsRangeMessage(int observations);                   // M6
QString futureRangeMessage(int future);                               // M7
QString forecastsRangeMessage();                                      // M8
QString retainedRangeMessage(int retained);                           // M9
QString dataTypeMessage(int position, int type);                      // M10
QString retainedOverFutureMessage(int retained);                      // M11
QString singleOriginMessage();                                        // M12
QString singleOrRollingOriginMessage();                               // M13
QString rollingOriginMessage();                                       // M14
QString sizeMessage(long long records, long long expected);           // M15
QString inputNameTooLongMessage(const QString& trimmedText);          // M16
QString outputNameTooLongMessage(const QString& trimmedText);         // M17
QString inputNameCharacterMessage(const QString& text);               // M18
QString outputNameCharacterMessage(const QString& text);              // M19

}  // namespace problemset
