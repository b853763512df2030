/*
 * Saves and reads window positions, single values and a marker through Registry, with the settings
 * kept below the test's own folder. A value is found by its area, a key path with backslashes and
 * a name, and the same path in the other area is a separate entry. The key of a window is built
 * from the company name, the program name with its version and the window's object name, so these
 * are set before anything is saved.
 */
#include <QWidget>

#include "common/foundation/Registry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

class RegistryTest : public vxtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        forms::App().CompanyName = QStringLiteral("Maker");
        forms::App().EXEName = QStringLiteral("veltrix");
        useMachineArea(appFolder() + QStringLiteral("/machine"));
    }
    // QSettings keeps this path for the whole process, so without the reset later tests would
    // still use this test's folder.
    void TearDown() override { useMachineArea(QString()); }
    static void useMachineArea(const QString& folder) {
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder);
    }
};

TEST_F(RegistryTest, AWindowPositionIsSavedAndRestored) {
    QWidget saved;
    saved.setObjectName(QStringLiteral("frmMain"));
    saved.setGeometry(120, 90, 400, 300);
    Registry registry;
    // The second argument has no effect on the key: veltrix5 comes from EXEName followed by the
    // third argument.
    registry.SaveFormPos(saved, QStringLiteral("ignored"), QStringLiteral("5"));
    // The default is a text that is never stored, so getting 0 proves that the value was written.
    EXPECT_EQ(registry.GetRegValue(sys::RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Maker\\veltrix5\\frmMain"),
                                   QStringLiteral("WindowState"), QStringLiteral("?")),
              QStringLiteral("0"));
    // Left, top, width and height, stored at 15 units to the pixel: 120 * 15 = 1800 and 400 * 15 =
    // 6000.
    EXPECT_EQ(registry.GetRegValue(sys::RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Maker\\veltrix5\\frmMain"),
                                   QStringLiteral("WindowPos"), QStringLiteral("?")),
              QStringLiteral("1800,1350,6000,4500"));

    QWidget restored;
    restored.setObjectName(QStringLiteral("frmMain"));
    restored.setGeometry(0, 0, 50, 50);
    // Here the program name is passed with its version already attached, unlike in SaveFormPos.
    registry.RestoreFormPos(restored, QStringLiteral("veltrix5"), QString());
    EXPECT_EQ(restored.geometry(), QRect(120, 90, 400, 300));

    QWidget other;
    other.setObjectName(QStringLiteral("frmOther"));
    other.setGeometry(7, 8, 60, 70);
    registry.RestoreFormPos(other, QStringLiteral("veltrix5"), QString());
    EXPECT_EQ(other.geometry(), QRect(7, 8, 60, 70)) << "nothing stored leaves the window as it is";
}

TEST_F(RegistryTest, ValuesAndTheMarkerRoundTripAndAbsentValuesGiveTheDefault) {
    Registry registry;
    EXPECT_TRUE(registry.SetRegValue(sys::RegistryHive::CurrentUser, QStringLiteral("SOFTWARE\\Maker\\Tool"),
                                     QStringLiteral("Folder"), QStringLiteral("C:\\Data")));
    EXPECT_EQ(registry.GetRegValue(sys::RegistryHive::CurrentUser, QStringLiteral("SOFTWARE\\Maker\\Tool"),
                                   QStringLiteral("Folder"), QString()),
              QStringLiteral("C:\\Data"));
    // The same path and name were just written for the current user, so a mix of the two areas
    // would give C:\Data.
    EXPECT_EQ(registry.GetRegValue(sys::RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Maker\\Tool"),
                                   QStringLiteral("Folder"), QStringLiteral("none")),
              QStringLiteral("none"))
        << "the areas are apart";
    registry.SaveReg(QStringLiteral("Maker"), QStringLiteral("veltrix"), QStringLiteral("5"));
    // The marker is stored without a value name, under the key Main below the program's own key.
    EXPECT_EQ(registry.GetRegValue(sys::RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Maker\\veltrix5\\Main"),
                                   QString(), QString()),
              QStringLiteral("XXXX"));
}

TEST_F(RegistryTest, AMachineAreaThatMayNotBeWrittenGivesTheErrorBoxAndFalse) {
    // A folder below a plain file can never be created, whoever runs the test.
    vxtest::writeFile(run.file("plain"), "x");
    useMachineArea(appPath("plain") + QStringLiteral("/machine"));
    forms::ScriptedReplies replies;
    replies.message(forms::vbOK);
    Registry registry;
    // The failure is turned into a box and a false result, so no exception reaches the caller.
    EXPECT_FALSE(registry.SetRegValue(sys::RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Maker"),
                                      QStringLiteral("Key"), QStringLiteral("v")));
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    // Only the start and the end are compared; the system's description in between is left open.
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("ERROR # 75 : "))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("\rPlease exit and try again.")));
}

}  // namespace
