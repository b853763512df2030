#include <QAction>
#include <QMenu>

#include "common/foundation/CSetting.h"
#include "common/foundation/Mru.h"
#include "platform/forms/runtime_error.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

const QString kRecent = QStringLiteral("Recent Files");

QStringList recentList() {
    CSetting store;
    store.Init(QStringLiteral("Veltrix"));
    QStringList list;
    for (int i = 1; i <= 5; ++i)
        list << store.GetSettingStr(kRecent, QStringLiteral("File%1").arg(i), QStringLiteral("?"));
    return list;
}

TEST_F(Foundation, RecentFilesAreUpperCaseWithoutDuplicatesAndFiveLong) {
    CSetting store;
    store.Init(QStringLiteral(" Veltrix "));
    store.SaveSettingStr(kRecent, QStringLiteral("File1"), QStringLiteral("C:\\A.ASC"));
    store.SaveSettingStr(kRecent, QStringLiteral("File2"), QStringLiteral("C:\\B.ASC"));
    Mru::SaveRecent(QStringLiteral("c:\\b.asc"));
    EXPECT_EQ(recentList(), (QStringList{QStringLiteral("C:\\B.ASC"), QStringLiteral("C:\\A.ASC"), {}, {}, {}}));

    for (const char* name : {"/d/c.asc", "/d/d.asc", "/d/e.asc", "/d/f.asc"}) Mru::SaveRecent(QLatin1String(name));
    EXPECT_EQ(recentList(),
              (QStringList{QStringLiteral("/D/F.ASC"), QStringLiteral("/D/E.ASC"), QStringLiteral("/D/D.ASC"),
                           QStringLiteral("/D/C.ASC"), QStringLiteral("C:\\B.ASC")}));
}

TEST_F(Foundation, RecentFilesMenuShowsStoredEntriesOnly) {
    QMenu file;
    QAction* separator = file.addSeparator();
    std::array<QAction*, 5> recent{};
    recent[0] = file.addAction(QString());
    Mru::LoadMenu(recent, *separator);
    EXPECT_FALSE(separator->isVisible());
    EXPECT_FALSE(recent[0]->isVisible());

    Mru::SaveRecent(QStringLiteral("/d/one.asc"));
    Mru::SaveRecent(QStringLiteral("/d/a&b.asc"));
    Mru::LoadMenu(recent, *separator);
    EXPECT_TRUE(separator->isVisible());
    ASSERT_NE(recent[1], nullptr);  // created after the first item
    EXPECT_EQ(recent[0]->text(), QStringLiteral("/D/A&&B.ASC"));
    EXPECT_EQ(recent[1]->text(), QStringLiteral("/D/ONE.ASC"));
    EXPECT_EQ(file.actions().indexOf(recent[1]), file.actions().indexOf(recent[0]) + 1);
    EXPECT_EQ(recent[2], nullptr);
}

TEST_F(Foundation, SanitizedSeriesNames) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {" Sales 2024.q1", "Sales_2024_q1"}, {"A(1)+B-C_D", "A(1)+B-C_D"}, {"Mün,chen", "M_n_chen"}, {"  ", ""}};
    for (const auto& c : cases) EXPECT_EQ(Mru::SanitizeName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(Foundation, RegistryModeIntegersAndDefaults) {
    CSetting s;
    s.SaveSettingStr(QStringLiteral("S"), QStringLiteral("Letters"), QStringLiteral("abc"));
    s.SaveSettingInt(QStringLiteral("S"), QStringLiteral("Number"), -12);
    s.SaveSettingStr(QStringLiteral("S"), QStringLiteral("Half"), QStringLiteral("2.5"));
    EXPECT_EQ(s.GetSettingInt(QStringLiteral("S"), QStringLiteral("Letters"), 7), 0);
    EXPECT_EQ(s.GetSettingInt(QStringLiteral("S"), QStringLiteral("Number"), 7), -12);
    EXPECT_EQ(s.GetSettingInt(QStringLiteral("S"), QStringLiteral("Half"), 7), 2);
    EXPECT_EQ(s.GetSettingInt(QStringLiteral("S"), QStringLiteral("Absent"), 7), 7);
    EXPECT_EQ(s.GetSettingStr(QStringLiteral("S"), QStringLiteral("Absent"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(s.GetSettingAll(QStringLiteral("S")).size(), 3u);
    s.DeleteKey(QStringLiteral("S"), QStringLiteral("Letters"));
    EXPECT_EQ(s.GetSettingAll(QStringLiteral("S")).size(), 2u);
    s.DeleteKey(QStringLiteral("S"), QString());
    EXPECT_TRUE(s.GetSettingAll(QStringLiteral("S")).empty());
}

TEST_F(Foundation, RegistryModeNumberOutOfRangeIsAReadingError) {
    CSetting s;
    s.SaveSettingStr(QStringLiteral("S"), QStringLiteral("Big"), QStringLiteral("40000"));
    try {
        s.GetSettingInt(QStringLiteral("S"), QStringLiteral("Big"), 0);
        FAIL() << "no error";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::OBJECT_ERROR_BASE + 515);
        EXPECT_EQ(e.description(), QStringLiteral("Error reading Setting (6, Overflow)"));
        EXPECT_EQ(e.source(), QStringLiteral("CSetting.GetSettingInt"));
    }
}

TEST_F(Foundation, IniModeKeepsTheFileOfTheApplicationFolder) {
    CSetting s;
    s.Init(QStringLiteral("tool"), true);
    EXPECT_TRUE(s.SaveMode());
    s.SaveSettingStr(QStringLiteral("Main"), QStringLiteral("Name"),
                     QStringLiteral("  padded") + QString(200, QLatin1Char('x')));
    s.SaveSettingInt(QStringLiteral("Main"), QStringLiteral("Count"), 42);
    s.SaveSettingStr(QStringLiteral("Other"), QStringLiteral("K"), QStringLiteral("v"));
    EXPECT_TRUE(exists("tool.ini"));
    const QString name = s.GetSettingStr(QStringLiteral("Main"), QStringLiteral("Name"), QString());
    EXPECT_EQ(name.size(), 127);  // a buffer of 128 characters with its NUL
    EXPECT_TRUE(name.startsWith(QStringLiteral("paddedxxx")));
    EXPECT_EQ(s.GetSettingInt(QStringLiteral("main"), QStringLiteral("count"), 0), 42);
    EXPECT_EQ(s.GetSettingInt(QStringLiteral("Main"), QStringLiteral("Absent"), 9), 9);
    const SettingRows rows = s.GetSettingAll(QStringLiteral("Main"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], QStringLiteral("Count"));
    EXPECT_EQ(rows[1][1], QStringLiteral("42"));
    EXPECT_EQ(s.GetSectionNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("Other")}));
    EXPECT_TRUE(s.GetSettingAll(QStringLiteral("None")).empty());
    s.DeleteKey(QStringLiteral("Main"), QStringLiteral("Count"));
    EXPECT_EQ(s.GetSettingAll(QStringLiteral("Main")).size(), 1u);
}

TEST_F(Foundation, IniModeDeleteThatCannotWriteRaisesItsOwnError) {
    CSetting s;
    s.Init(QStringLiteral("tool"), true);
    s.SaveSettingStr(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("v"));
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(appFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(appFolder()).isWritable()) {
        QFile::setPermissions(appFolder(), writable);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    try {
        s.DeleteKey(QStringLiteral("Main"), QStringLiteral("Name"));
        ADD_FAILURE() << "no error";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::OBJECT_ERROR_BASE + 517);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Error Deleting Key (%1, Error Deleting Key (check if file is protected))")
                      .arg(forms::OBJECT_ERROR_BASE + 517));
        EXPECT_EQ(e.source(), QStringLiteral("CSetting.DeleteKey"));
    }
    QFile::setPermissions(appFolder(), writable);
}

}  // namespace
