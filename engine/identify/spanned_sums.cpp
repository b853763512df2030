// SpannedSums: the spans a buffer of sums was written in.
#include "engine/identify/spanned_sums.h"

#include <algorithm>
#include <iterator>

namespace tamberly {

// The buffer never shrinks: places beyond a shorter count stay as the
// spans say.
void SpannedSums::reach(std::size_t count) {
    if (values_.size() < count) values_.resize(count, 0.0);
}

double* SpannedSums::clear(std::size_t count) {
    reach(count);
    for (const auto& [from, to] : spans_) std::fill(values_.begin() + from, values_.begin() + to + 1, 0.0);
    spans_.clear();
    lastFrom_ = 1;
    lastTo_ = 0;
    places_ = 0;
    return values_.data();
}

double* SpannedSums::copyOf(const SpannedSums& other, std::size_t count) {
    if (values_.size() < other.values_.size()) {
        // A buffer that grows takes the other's whole, not cleared first.
        values_ = other.values_;
    } else {
        // Of the spans written here, the places the other's spans do not
        // cover are cleared; those they cover are copied over.
        auto cover = other.spans_.begin();
        for (auto [from, to] : spans_) {
            while (from <= to) {
                while (cover != other.spans_.end() && cover->second < from) ++cover;
                const int gapEnd = cover == other.spans_.end() ? to : std::min(to, cover->first - 1);
                if (from <= gapEnd) std::fill(values_.begin() + from, values_.begin() + gapEnd + 1, 0.0);
                if (cover == other.spans_.end()) break;
                from = cover->second + 1;
            }
        }
        for (const auto& [from, to] : other.spans_)
            std::copy(other.values_.begin() + from, other.values_.begin() + to + 1, values_.begin() + from);
    }
    reach(count);
    spans_ = other.spans_;
    lastFrom_ = other.lastFrom_;
    lastTo_ = other.lastTo_;
    places_ = other.places_;
    return values_.data();
}

// The spans that meet or touch from..to are joined with it.
void SpannedSums::join(int from, int to) {
    if (from > to) return;
    auto first = std::lower_bound(spans_.begin(), spans_.end(), from,
                                  [](const std::pair<int, int>& s, int at) { return s.second + 1 < at; });
    auto last = first;
    while (last != spans_.end() && last->first <= to + 1) {
        from = std::min(from, last->first);
        to = std::max(to, last->second);
        ++last;
    }
    first = spans_.erase(first, last);
    auto written = spans_.insert(first, {from, to});
    if (spans_.size() > kMostSpans) {
        auto narrowest = spans_.begin();
        for (auto s = spans_.begin(); std::next(s) != spans_.end(); ++s)
            if (std::next(s)->first - s->second < std::next(narrowest)->first - narrowest->second) narrowest = s;
        narrowest->second = std::next(narrowest)->second;
        spans_.erase(std::next(narrowest));
        written = narrowest;
    }
    lastFrom_ = written->first;
    lastTo_ = written->second;
    places_ = 0;
    for (const auto& [a, b] : spans_) places_ += static_cast<std::size_t>(b - a + 1);
}

}  // namespace tamberly
