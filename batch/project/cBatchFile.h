// One batch project in memory: the folder of its problem-set files, the
// files it runs with the run state of each, and its output folder. Written
// as the project XML file and read back with validation against the project
// schema.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "common/foundation/whole_file.h"

class cBatchFile {
public:
    cBatchFile();

    QString BatchName;       // the project file's name without its folder
    int16_t Objective = 0;   // objective code carried by the project
    int16_t AllComplete = 0; // run state of the whole project: 0, 1 or -1

    const QString& InDirectory() const { return inDirectory_; }
    const QString& OutDirectory() const { return outDirectory_; }
    // Both append a final separator when the folder has none.
    void setInDirectory(const QString& folder);
    void setOutDirectory(const QString& folder);

    int32_t Size() const { return static_cast<int32_t>(entries_.size()); }  // the list never nears 2^31 entries

    // Entry i from 0. A Get on an empty project or outside the list says so
    // and returns an empty value; a Let there says so and changes nothing.
    QString List(int32_t i) const;
    void setList(int32_t i, const QString& name);
    // Every entry's name, in the project's order.
    QStringList Names() const;
    int16_t Completed(int32_t i) const;
    void setCompleted(int32_t i, int16_t value);
    int16_t Error(int32_t i) const;
    void setError(int32_t i, int16_t value);
    QString RunDate(int32_t i) const;
    void setRunDate(int32_t i, const QString& value);

    void Add_File(const QString& sNewEntry, int16_t iSeriesComplete, int16_t iError, const QString& sRunDate);
    // Removes the last entry; says so on an empty project.
    void Remove_File();

    // Writes the project file; raises the path or file access error when it
    // cannot be written (an existing file is then left as it was). A run
    // saves it after every file without waiting for the disk each time.
    void Build(const QString& strPath, Durability durability = Durability::Forced) const;
    // The text Build writes.
    QByteArray fileText() const;
    // Writes `text` as Build writes it, with Build's error.
    static void writeFileText(const QString& strPath, const QByteArray& text, Durability durability);

    // Reads a project file, validated against the project schema; a file of
    // the older form is rewritten once in the current form. A refused file
    // is reported ("The xml document failed, because " and the reason),
    // leaves the defaults and the file untouched, and gives false.
    bool Load(const QString& strFile);

    void Clear();

private:
    struct Entry {
        QString name;
        int16_t completed = 0;
        int16_t error = 0;
        QString runDate;
        bool operator==(const Entry&) const = default;
    };
    static QByteArray seriesElement(const Entry& e);
    // The entry, or null after saying what is wrong.
    const Entry* entry(int32_t i, const char* getMessage, const char* boundsMessage) const;
    Entry* entry(int32_t i, const char* emptyMessage, const char* boundsMessage);
    bool loadOnce(const QString& strFile, bool& rewritten);

    QString inDirectory_, outDirectory_;
    std::vector<Entry> entries_;
    // Each entry's element as the last save wrote it, with the entry it was
    // written from: a run saves the project after every file, when one entry
    // has changed, and writing every element anew made the saves of a
    // thousand-file run a third of the batch program's work. A copy of the
    // project does not take them, nor does an object given a copy's content:
    // they belong to the saves of the object that made them.
    struct WrittenElements {
        std::vector<std::pair<Entry, QByteArray>> elements;
        WrittenElements() = default;
        WrittenElements(const WrittenElements&) {}
        WrittenElements& operator=(const WrittenElements&) { return *this; }
    };
    mutable WrittenElements written_;
};

// The entry's name less a final ".asc" in any letter case; the stem of the
// report and graph file names.
QString seriesStem(const QString& entry);

// True when `entry` is a plain file name: no folder part, not "." or "..".
bool isPlainEntryName(const QString& entry);
