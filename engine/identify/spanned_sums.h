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
        if (from > to || (last_ < spans_.size() && spans_[last_].first <= from && to <= spans_[last_].second)) return;
        join(from, to);
    }

    // How many places the spans hold: what a copy writes.
    std::size_t spannedPlaces() const;

    double* data() { return values_.data(); }
    const double* data() const { return values_.data(); }
    const std::vector<std::pair<int, int>>& spans() const { return spans_; }

private:
    void reach(std::size_t count);
    void join(int from, int to);

    std::vector<double> values_;
    std::vector<std::pair<int, int>> spans_;  // ascending, apart, inclusive
    std::size_t last_ = 0;                    // the span written last
};

}  // namespace tamberly
