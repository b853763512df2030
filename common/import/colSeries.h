// Candidate series of a stock download, and the keyed lists the download
// and the two stock windows share. An entry moves between lists, never copied.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class clSeries {
public:
    QString seriesname;  // the column name, also the name in the problem-set file
    int16_t FieldPos = 0;  // column of the downloaded table
    int16_t BeginningPeriod = 0, BeginningYear = 0, Observations = 0, Seasonality = 0, Dirty = 0, SeriesType = 0;
};

class colSeries {
public:
    std::shared_ptr<clSeries> Add(const QString& seriesname, const QString& sKey, int16_t iField);
    void AddClass(std::shared_ptr<clSeries> series, const QString& sKey);
    // By 1-based position; nullptr when there is none.
    std::shared_ptr<clSeries> Item(int index) const;
    // By key; nullptr when there is none.
    std::shared_ptr<clSeries> Item(const QString& key) const;
    int count() const { return static_cast<int>(entries_.size()); }
    // Takes the entry of that key out of the list; nullptr when there is none.
    std::shared_ptr<clSeries> Remove(const QString& key);

private:
    struct Entry {
        QString key;
        std::shared_ptr<clSeries> series;
    };
    std::vector<Entry> entries_;
};

// The three lists, replaced by the entry window before every download.
struct StockSeriesLists {
    colSeries colStockSeries, colOutputSeries, colInputSeries;
};
StockSeriesLists& stockSeries();
