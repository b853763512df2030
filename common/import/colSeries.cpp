/*
 * Keeps series in the order they were added and finds them by 1-based position or by key. Lookups
 * by key scan from the front, so the first of several equal keys wins, and an empty key never
 * matches. Add and AddClass do not check for duplicates or a null series.
 */
#include "common/import/colSeries.h"

std::shared_ptr<clSeries> colSeries::Add(const QString& seriesname, const QString& sKey, int16_t iField) {
    auto series = std::make_shared<clSeries>();
    series->seriesname = seriesname;
    series->FieldPos = iField;
    AddClass(series, sKey);
    return series;
}

void colSeries::AddClass(std::shared_ptr<clSeries> series, const QString& sKey) {
    entries_.push_back({sKey, std::move(series)});
}

std::shared_ptr<clSeries> colSeries::Item(int index) const {
    // With three entries 1 to 3 are valid; 0 and 4 give nullptr.
    return index >= 1 && index <= count() ? entries_[index - 1].series : nullptr;
}

std::shared_ptr<clSeries> colSeries::Item(const QString& key) const {
    for (const Entry& entry : entries_)
        if (!key.isEmpty() && entry.key == key) return entry.series;
    return nullptr;
}

std::shared_ptr<clSeries> colSeries::Remove(const QString& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (!key.isEmpty() && it->key == key) {
            // Holds the series before erase destroys the entry that owns it.
            auto series = it->series;
            entries_.erase(it);
            return series;
        }
    return nullptr;
}

StockSeriesLists& stockSeries() {
    static StockSeriesLists lists;
    return lists;
}
