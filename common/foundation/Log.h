// The trace log: a text file of the day in the application folder
// ("YYYY-MM-DD.txt"), appended to by every run of that day, each line ended
// by CR LF; and LogError, the last failure of the log object itself.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>

class LogError {
public:
    const QString& Description() const { return description_; }
    int32_t Number() const { return number_; }

private:
    friend class Log;
    void set(int32_t number, const QString& description) {
        number_ = number;
        description_ = description;
    }
    int32_t number_ = 0;
    QString description_;
};

class Log {
public:
    Log() = default;
    ~Log();  // closes the file when it is open
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    LogError& Error() { return error_; }
    bool IsOpen() const { return open_; }

    // Writes `vsLine` as one line; records error 1000 when no file is open.
    void WriteLine(const QString& vsLine);
    // Closes the file; records error 1000 when none is open.
    void CloseFile();
    // The closing block: two blank lines, then "END <title> ON <date time>"
    // between two lines of 47 asterisks.
    void WriteFooter();
    // The opening block: "START <title> ON <date time>" between two lines
    // of 47 asterisks, then two blank lines.
    void WriteHeader();
    // Opens the day's file in folder `path` for appending (creating it) and
    // keeps `vsTitle` for the header and footer. A file that may not be
    // opened raises the path or file access error.
    void CreateFile(const QString& path, const QString& vsTitle);

private:
    void writeStars();
    QString stamp() const;

    QFile file_;
    bool open_ = false;
    QString title_;
    LogError error_;
};
