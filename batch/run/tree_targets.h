// What a node of the batch window's report tree shows: by its caption and
// its parents, the file of the output folder (or the link page of the
// application folder) that the viewer opens.
#pragma once

#include <QString>

class QTreeWidgetItem;

namespace batchrun {

struct TreeTarget {
    enum class Kind {
        Nothing,  // a folder node, or a caption no case knows
        Page,     // `path` is to be shown
        ByType    // a leaf that pages over the series of its kind
    };
    Kind kind = Kind::Nothing;
    QString path;
    QString suffix;      // by type: what follows each series' name in its file's name
    bool graph = false;  // by type: a kind of graph image, else of report
};

// The target of `node`; `outputFolder` ends with a separator, `appFolder` does not.
TreeTarget treeTarget(const QTreeWidgetItem& node, const QString& outputFolder, const QString& projectStem,
                      const QString& appFolder);

}  // namespace batchrun
