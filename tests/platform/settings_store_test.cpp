/*
 * Checks that values are kept by program, section and key, are seen by a second store of the same
 * program, and can be removed one by one or by section.
 */
#include "platform/sys/settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>

#include "tests/support/run_folder.h"

namespace {

TEST(SettingsStore, KeepsSectionsOfKeysPerProgram) {
    vxtest::RunFolder run;
    // Has to come before the first store: Qt applies the path only to QSettings objects made
    // later. It also keeps the test away from the user's real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(run.path()));
    sys::SettingsStore store(QStringLiteral("Program"));
    store.setValue(QStringLiteral("Recent Files"), QStringLiteral("File1"), QStringLiteral("C:\\A.ASC"));
    store.setValue(QStringLiteral("Recent Files"), QStringLiteral("File2"), QStringLiteral("B"));
    store.setValue(QStringLiteral("Layout"), QStringLiteral("Width"), QStringLiteral("640"));
    EXPECT_EQ(sys::SettingsStore(QStringLiteral("Other")).value(QStringLiteral("Layout"), QStringLiteral("Width")),
              std::nullopt);

    sys::SettingsStore again(QStringLiteral("Program"));
    EXPECT_EQ(again.value(QStringLiteral("Recent Files"), QStringLiteral("File1")), QStringLiteral("C:\\A.ASC"));
    EXPECT_EQ(again.section(QStringLiteral("Recent Files")).size(), 2u);
    // Sections are listed by name and not in the order written: Recent Files was stored first.
    EXPECT_EQ(again.sections(), (QStringList{QStringLiteral("Layout"), QStringLiteral("Recent Files")}));

    again.remove(QStringLiteral("Recent Files"), QStringLiteral("File1"));
    EXPECT_FALSE(again.value(QStringLiteral("Recent Files"), QStringLiteral("File1")));
    // A null key removes the whole section, here with the File2 still in it, and the section is no
    // longer listed.
    again.remove(QStringLiteral("Recent Files"), QString());
    EXPECT_EQ(again.sections(), QStringList{QStringLiteral("Layout")});
}

}  // namespace
