// The parts of one file's path: drive, folder, file name and extension.
#pragma once

#include <QString>

class clFileInfo {
public:
    // Splits `ssourcepath` as SplitPath does and keeps it as SourcePath.
    void parsepath(const QString& ssourcepath);

    const QString& FileName() const { return fileName_; }
    const QString& Ext() const { return ext_; }
    const QString& FullPath() const { return fullPath_; }
    const QString& Drive() const { return drive_; }
    const QString& SourcePath() const { return sourcePath_; }

private:
    QString sourcePath_, drive_, fullPath_, fileName_, ext_;
};
