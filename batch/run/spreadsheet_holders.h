// Holders of a spreadsheet job's settings: plain properties, no checks and
// no effects. An object member keeps a counted reference to its object, so
// replacing it lets the previous object go.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <variant>

using ObjectRef = std::shared_ptr<QObject>;

// A spreadsheet control, its file, a batch flag and a properties object.
class clsExcel {
public:
    void setProperties(ObjectRef value) { properties_ = std::move(value); }
    ObjectRef Properties() const { return properties_; }
    void setBatch(int16_t value) { batch_ = value; }
    int16_t Batch() const { return batch_; }
    void setFilename(const QString& value) { filename_ = value; }
    QString Filename() const { return filename_; }
    void setSSControl(ObjectRef value) { control_ = std::move(value); }
    ObjectRef SSControl() const { return control_; }

private:
    ObjectRef properties_;
    int16_t batch_ = 0;
    QString filename_;
    ObjectRef control_;
};

// For a problem-set file built from a spreadsheet grid: the grid, its
// orientation, the file (a value or an object), an error text and the
// series properties.
class clsCrAscFromSpread {
public:
    using FileName = std::variant<QVariant, ObjectRef>;

    void setSpread(ObjectRef value) { spread_ = std::move(value); }
    ObjectRef Spread() const { return spread_; }
    void setTabular(int16_t value) { tabular_ = value; }
    int16_t tabular() const { return tabular_; }
    void letFilename(const QVariant& value) { filename_ = value; }
    void setFilename(ObjectRef value) { filename_ = std::move(value); }
    FileName Filename() const { return filename_; }
    void setErrorString(const QString& value) { errorString_ = value; }
    QString ErrorString() const { return errorString_; }
    void setSeriesProperties(ObjectRef value) { seriesProperties_ = std::move(value); }
    ObjectRef SeriesProperties() const { return seriesProperties_; }

private:
    ObjectRef spread_;
    int16_t tabular_ = 0;
    FileName filename_;
    QString errorString_;
    ObjectRef seriesProperties_;
};
