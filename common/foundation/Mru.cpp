/*
 * Keeps a most-recently-used list in five numbered settings and mirrors it in a menu. Saving and
 * loading both go through recentStore and keyOf, which keeps them on the same keys; a saved change
 * reaches the menu only when LoadMenu runs again.
 */
#include "common/foundation/Mru.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "common/foundation/CSetting.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace Mru {

namespace {

const QString kSection = QStringLiteral("Recent Files");
constexpr int kEntries = 5;

QString keyOf(int i) { return QStringLiteral("File") + QString::number(i); }

CSetting recentStore() {
    CSetting store;
    store.Init(forms::App().Title, false);
    return store;
}

// Puts `item` into the separator's menus right after `anchor`.
void insertAfter(QAction& separator, QAction* anchor, QAction* item) {
    // An action can belong to several menus, so each menu that holds the separator gets the item.
    for (QObject* owner : separator.associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(owner);
        if (!menu) continue;
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(anchor);
        // A null position appends, which covers an anchor that is last or not in this menu.
        menu->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, item);
    }
}

}  // namespace

void SaveRecent(const QString& fileName, bool keepCase) {
    CSetting store = recentStore();
    const QString latest = keepCase ? fileName : fileName.toUpper();
    QStringList list{latest};
    // With A, B, C stored, saving B gives B, A, C. The list can reach six names here; the write
    // loop below takes five.
    for (int i = 1; i <= kEntries; ++i) {
        const QString stored = store.GetSettingStr(kSection, keyOf(i), QString());
        if (!stored.isEmpty() && stored != latest) list << stored;
    }
    // Cleared first so that a shorter list leaves no old names behind: three names leave File4 and
    // File5 empty.
    for (int i = 1; i <= kEntries; ++i) store.SaveSettingStr(kSection, keyOf(i), QString());
    for (int i = 1; i <= kEntries && i <= list.size(); ++i) store.SaveSettingStr(kSection, keyOf(i), list[i - 1]);
}

void LoadMenu(std::array<QAction*, 5>& menuItems, QAction& separator) {
    for (QAction* item : menuItems)
        if (item) item->setVisible(false);
    separator.setVisible(false);

    CSetting store = recentStore();
    QAction* anchor = &separator;
    for (int i = 1; i <= kEntries; ++i) {
        QString path;
        try {
            path = store.GetSettingStr(kSection, keyOf(i), QString());
        } catch (const forms::RuntimeError&) {
            continue;  // an unreadable entry is left out of the menu
        }
        if (path.isEmpty()) continue;
        // A reference into the caller's array, so an action created here is kept and reused by the
        // next call.
        QAction*& item = menuItems[i - 1];
        if (!item) {
            item = new QAction(separator.parent());
            insertAfter(separator, anchor, item);
        }
        // A single ampersand would mark a shortcut letter, so R&D is stored as R&&D to show as
        // written.
        item->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        separator.setVisible(true);
        item->setVisible(true);
        anchor = item;
    }
}

QString SanitizeName(const QString& text) {
    QString name = text.trimmed();
    for (QChar& c : name) {
        // The limit of 128 keeps out accented letters, which isLetterOrNumber accepts: "My file.1"
        // becomes My_file_1.
        const bool plain = c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral("()+-_").contains(c));
        if (!plain) c = QLatin1Char('_');
    }
    return name;
}

}  // namespace Mru
