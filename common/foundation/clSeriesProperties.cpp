#include "common/foundation/clSeriesProperties.h"

#include "platform/forms/int16.h"

void clSeriesProperties::setNumberOfObservations(int16_t value) {
    numberOfObservations_ = value;
    recomputeLargeEngine();
}

void clSeriesProperties::setSeasonality(int16_t value) {
    seasonality_ = value;
    recomputeLargeEngine();
}

void clSeriesProperties::setNumberOfSeries(int16_t value) {
    numberOfSeries_ = value;
    recomputeLargeEngine();
}

void clSeriesProperties::recomputeLargeEngine() {
    // The sum is 16-bit arithmetic: a sum beyond 32767 raises the overflow error.
    const int16_t size = forms::toInt16(forms::toInt16(numberOfSeries_ + 5) + seasonality_);
    largeEngine_ =
        size > 30 || numberOfObservations_ > 1000 || seasonality_ == 5 || seasonality_ == 7 || seasonality_ == 52;
}
