// A file-choosing step for loading data. No window of the workbench uses it.
#pragma once

#include <QString>

class clDataManager {
public:
    // The member object behind the property is never created: the value set
    // is not kept, and the property reads empty.
    void setSelectedFile(const QString&) {}
    QString SelectedFile() const { return {}; }

    // No loading is done here.
    void LoadTextData() {}
    void LoadAPIData() {}

    // Asks for a text or problem-set file; a problem-set file ends the step,
    // any other asks for the series' properties. A cancelled choice says
    // "Operation Canceled!".
    void LoadData();
};
