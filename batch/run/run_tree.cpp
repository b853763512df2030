#include "batch/run/run_tree.h"

#include <QTreeWidget>

namespace batchrun {

void addFileNodes(QTreeWidget& tree, const QString& entry, const QStringList& reports) {
    auto* file = new QTreeWidgetItem(&tree, QStringList{entry});
    auto* branch = new QTreeWidgetItem(file, QStringList{QStringLiteral("Reports")});
    for (const QString& report : reports) {
        auto* leaf = new QTreeWidgetItem(branch, QStringList{report.toUpper()});
        leaf->setData(0, Qt::UserRole, report);
    }
}

void removeFileNodes(QTreeWidget& tree, const QString& entry) {
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
        if (tree.topLevelItem(i)->text(0) == entry) delete tree.takeTopLevelItem(i);
}

}  // namespace batchrun
