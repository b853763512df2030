// A buffer of sums that are +0 outside a few spans of its places: clearing
// it or making it another's copy writes only the spans, not the whole.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tamberly {

class SpannedSums {
public:
    // The spans kept apart at most; more are joined across the narrowest gap.
    static constexpr std::size_t kMostSpans = 16;

    // Places 0..count-1 all +0; the data.
    double* clear(std::size_t count);

    // Places 0..count-1 those of `other`; the data.
    double* copyOf(const SpannedSums& other, std::size_t count);

    // Places from..to (inclusive) may now hold other than +0. Most terms
    // fall within the span written last: one look.
    void written(int from, int to) {
        if (from < lastFrom_ || to > lastTo_) join(from, to);
    }

    // Whether the span written last holds places from..to.
    bool holds(int from, int to) const { return lastFrom_ <= from && to <= lastTo_; }

    // How many places the spans hold: what a copy writes.
    std::size_t spannedPlaces() const { return places_; }

    double* data() { return values_.data(); }
    const double* data() const { return values_.data(); }
    const std::vector<std::pair<int, int>>& spans() const { return spans_; }

private:
    void reach(std::size_t count);
    void join(int from, int to);

    std::vector<double> values_;
    std::vector<std::pair<int, int>> spans_;  // ascending, apart, inclusive
    int lastFrom_ = 1, lastTo_ = 0;           // the span written last (none: empty)
    std::size_t places_ = 0;                  // held by the spans
};

}  // namespace tamberly
