#include <QListWidget>
#include <QPushButton>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/frmSelectFile.h"
#include "common/foundation/trigger_catalogue.h"
#include "platform/forms/modal.h"
#include "platform/forms/scripted_replies.h"
#include "tests/foundation/foundation_test.h"

namespace {

// The test catalogue: presence switches SNOOP.ZMT and NOTREND.ZMT, value
// switches CONVERGE.ZMT, FORECONF.ZMT, VELXLITE.ZMT and MYVALUE.ZMT, the
// hidden ENGINE.ZMT, ODDTYPE.ZMT of type 3 and an entry "../escape.zmt".
class TriggerDialog : public vxtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        QFile::copy(QString::fromStdString(vxtest::fixture("foundation/TRIGGER")), appPath("TRIGGER"));
        vxmain().objSeriesProperties().setNumberOfSeries(8);
    }

    static void choose(frmSelectFile& dialog, const QStringList& names) {
        for (int i = 0; i < dialog.List1->count(); ++i) {
            QListWidgetItem* item = dialog.List1->item(i);
            item->setSelected(names.contains(triggerFromListEntry(item->text()).name));
        }
        dialog.cmdSelect->click();
    }

    static QStringList names(const QListWidget& list) {
        QStringList n;
        for (int i = 0; i < list.count(); ++i) n << triggerFromListEntry(list.item(i)->text()).name;
        return n;
    }

    std::string content(const char* name) const { return vxtest::readFile(run.file(name)); }

    QStringList headers{QStringLiteral("PRICE"),   QStringLiteral("DATE"),     QStringLiteral("MOVE_EASTER"),
                        QStringLiteral("G_XMAS"),  QStringLiteral("IIP00040"), QStringLiteral("M_CHRISTMAS"),
                        QStringLiteral(" ADVERT ")};
};

TEST_F(TriggerDialog, LoadOffersThePlainEntriesOfTypesOtherThanZero) {
    frmSelectFile dialog([] { return QStringList(); });
    vxmain().bExit = true;
    dialog.Form_Load();
    EXPECT_FALSE(vxmain().bExit);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select File(s) For Processing"));
    EXPECT_EQ(names(*dialog.List1),
              (QStringList{QStringLiteral("CONVERGE.ZMT"), QStringLiteral("FORECONF.ZMT"),
                           QStringLiteral("MYVALUE.ZMT"), QStringLiteral("NOTREND.ZMT"), QStringLiteral("ODDTYPE.ZMT"),
                           QStringLiteral("SNOOP.ZMT"), QStringLiteral("VELXLITE.ZMT")}));
    EXPECT_EQ(dialog.List1->item(0)->text(),
              QStringLiteral("CONVERGE.ZMT") + QString(50, QLatin1Char(' ')) + QLatin1Char('2'));
    EXPECT_FALSE(dialog.cmdRemove->isEnabled());
    EXPECT_FALSE(dialog.cmdRemoveAll->isEnabled());
}

TEST_F(TriggerDialog, OkCreatesExactlyTheChosenTriggerFilesWithTheValuesTyped) {
    vxtest::writeFile(run.file("NOTREND.ZMT"), "kept as it is\r\n");  // chosen presence switch: left alone
    vxtest::writeFile(run.file("converge.zmt"), "old\r\n");           // chosen value switch: answered with Cancel
    vxtest::writeFile(run.file("SNOOP.ZMT"), "1\r\n");                // left in Available: deleted
    vxtest::writeFile(run.file("ENGINE.ZMT"), "control\r\n");         // never offered: kept
    vxtest::writeFile(run.file("ODDTYPE.ZMT"), "3\r\n");              // type 3 left in Available: kept
    vxtest::writeFile(run.file("escape.zmt"), "outside\r\n");

    forms::ScriptedReplies replies;
    replies.input(QStringLiteral("97.5"));  // FORECONF.ZMT comes before CONVERGE.ZMT: the walk is from the last
    replies.cancelInput();
    replies.modal([&](QDialog& d) {
        auto& dialog = static_cast<frmSelectFile&>(d);
        choose(dialog, {QStringLiteral("CONVERGE.ZMT"), QStringLiteral("FORECONF.ZMT"), QStringLiteral("NOTREND.ZMT"),
                        QStringLiteral("VELXLITE.ZMT"), QStringLiteral("ODDTYPE.ZMT")});
        // ODDTYPE.ZMT goes back to Available.
        dialog.List2->item(names(*dialog.List2).indexOf(QStringLiteral("ODDTYPE.ZMT")))->setSelected(true);
        dialog.cmdRemove->click();
        dialog.cmdOK->click();
    });
    frmSelectFile::Open([this] { return headers; });

    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(content("NOTREND.ZMT"), "kept as it is\r\n");
    EXPECT_FALSE(exists("converge.zmt"));
    EXPECT_FALSE(exists("CONVERGE.ZMT"));
    EXPECT_EQ(content("FORECONF.ZMT"), "97.5\r\n");
    EXPECT_EQ(content("VELXLITE.ZMT"), "PRICE\r\n ADVERT \r\n");
    EXPECT_FALSE(exists("SNOOP.ZMT"));
    EXPECT_EQ(content("ENGINE.ZMT"), "control\r\n");
    EXPECT_EQ(content("ODDTYPE.ZMT"), "3\r\n");
    EXPECT_EQ(content("escape.zmt"), "outside\r\n");
    EXPECT_FALSE(exists("MYVALUE.ZMT"));
    EXPECT_FALSE(QFileInfo::exists(appFolder() + QStringLiteral("/../escape.zmt")));

    const auto inputs = replies.shown(forms::DialogKind::Input);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].title, QStringLiteral("FORECONF.ZMT = Forecasting Parameters"));
    EXPECT_EQ(inputs[0].text,
              QStringLiteral("Enter Confidence Limit For The Forecasts (%)  Range is 00.0 to 99.9\r\n\r\n"));
    EXPECT_EQ(inputs[0].preset, QStringLiteral("95.0"));
    EXPECT_EQ(inputs[1].title, QStringLiteral("CONVERGE.ZMT - Convergence Criteria"));
    EXPECT_EQ(inputs[1].text, QStringLiteral("% Change In Error Sum Of Squares  Range is 00.0 to 99.9\r\n\r\n"
                                             "%Change In the Parameter Values  Range is 00.0 to 99.9\r\n\r\n"
                                             "Maximum Number of Iterations  Range is 0 to 200\r\n\r\n"));
    EXPECT_EQ(inputs[1].preset, QStringLiteral("00.1, 00.1, 20"));
}

TEST_F(TriggerDialog, PresenceSwitchIsCreatedWithItsTypeDigit) {
    forms::ScriptedReplies replies;
    replies.modal([&](QDialog& d) {
        auto& dialog = static_cast<frmSelectFile&>(d);
        choose(dialog, {QStringLiteral("SNOOP.ZMT")});
        dialog.cmdOK->click();
    });
    frmSelectFile::Open([this] { return headers; });
    EXPECT_EQ(content("SNOOP.ZMT"), "1\r\n");
    EXPECT_TRUE(replies.shown(forms::DialogKind::Input).empty());
}

TEST_F(TriggerDialog, SeriesListOfOneSeriesIsEmptyAndOfGeneratedSeriesOnlyEmptyMarked) {
    const struct {
        int16_t series;
        QStringList headers;
        std::string expected;
    } cases[] = {{1, {QStringLiteral("PRICE")}, ""},
                 {3, {QStringLiteral("G_XMAS"), QStringLiteral("IIL00012")}, "EMPTY\r\n"}};
    for (const auto& c : cases) {
        vxmain().objSeriesProperties().setNumberOfSeries(c.series);
        forms::ScriptedReplies replies;
        replies.modal([&](QDialog& d) {
            auto& dialog = static_cast<frmSelectFile&>(d);
            choose(dialog, {QStringLiteral("VELXLITE.ZMT")});
            dialog.cmdOK->click();
        });
        frmSelectFile::Open([&] { return c.headers; });
        EXPECT_TRUE(exists("VELXLITE.ZMT"));
        EXPECT_EQ(content("VELXLITE.ZMT"), c.expected);
    }
}

TEST_F(TriggerDialog, OkWithNothingChosenStaysOpenAndChangesNothing) {
    vxtest::writeFile(run.file("SNOOP.ZMT"), "1\r\n");
    forms::ScriptedReplies replies;
    frmSelectFile dialog([] { return QStringList(); });
    dialog.Form_Load();
    bool stillOpen = false;
    replies.modal([&](QDialog&) {
        dialog.cmdOK->click();
        stillOpen = dialog.isVisible();
    });
    forms::showModal(dialog);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(exists("SNOOP.ZMT"));
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("You must select a series before processing can continue."));
    EXPECT_EQ(boxes[0].title, QStringLiteral("FYI"));
}

TEST_F(TriggerDialog, MovesBetweenTheListsAndTheirButtons) {
    forms::ScriptedReplies replies;
    frmSelectFile dialog([] { return QStringList(); });
    dialog.Form_Load();
    dialog.cmdSelect->click();  // nothing highlighted
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, QStringLiteral("Select a file before taking an action."));
    EXPECT_EQ(replies.shown()[0].title, QStringLiteral("Option Error"));
    EXPECT_EQ(dialog.List2->count(), 0);

    dialog.cmdSelectAll->click();
    EXPECT_EQ(dialog.List1->count(), 0);
    EXPECT_EQ(dialog.List2->count(), 7);
    EXPECT_TRUE(dialog.cmdRemove->isEnabled());
    EXPECT_TRUE(dialog.cmdRemoveAll->isEnabled());
    dialog.List2->item(0)->setSelected(true);
    dialog.List2_DblClick();
    EXPECT_EQ(names(*dialog.List1), QStringList{QStringLiteral("CONVERGE.ZMT")});
    dialog.cmdRemoveAll->click();
    EXPECT_EQ(dialog.List1->count(), 7);
    EXPECT_FALSE(dialog.cmdRemove->isEnabled());
    EXPECT_FALSE(dialog.cmdRemoveAll->isEnabled());
    dialog.List1->item(6)->setSelected(true);
    dialog.List1_DblClick();
    EXPECT_EQ(names(*dialog.List2), QStringList{QStringLiteral("VELXLITE.ZMT")});
    EXPECT_TRUE(dialog.cmdRemove->isEnabled());
}

TEST_F(TriggerDialog, CancelTouchesNoFile) {
    vxtest::writeFile(run.file("SNOOP.ZMT"), "1\r\n");
    forms::ScriptedReplies replies;
    replies.modal([&](QDialog& d) {
        auto& dialog = static_cast<frmSelectFile&>(d);
        dialog.cmdSelectAll->click();
        dialog.cmdCancel->click();
    });
    frmSelectFile::Open([] { return QStringList(); });
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(content("SNOOP.ZMT"), "1\r\n");
    EXPECT_FALSE(exists("VELXLITE.ZMT"));
}

TEST_F(TriggerDialog, AnUnreadableCatalogueShowsTheErrorBoxAndNoDialog) {
    const char* bad[] = {"header\r\n    1 SHORT.ZMT\r\n", "header\r\n    1 BLANK.ZMT                 \r\n", ""};
    for (const char* catalogue : bad) {
        vxtest::writeFile(run.file("TRIGGER"), catalogue);
        forms::ScriptedReplies replies;
        frmSelectFile::Open([] { return QStringList(); });
        EXPECT_TRUE(vxmain().bExit);
        EXPECT_TRUE(replies.shown(forms::DialogKind::Modal).empty());
        ASSERT_EQ(replies.shown().size(), 1u);
        EXPECT_EQ(replies.shown()[0].title, QStringLiteral("frmSelectFile-Form_Load"));
        EXPECT_TRUE(replies.shown()[0].text.startsWith(QStringLiteral("Error ")));
    }
    // Without a catalogue the dialog is not offered at all.
    QFile::remove(appPath("TRIGGER"));
    forms::ScriptedReplies replies;
    frmSelectFile::Open([] { return QStringList(); });
    EXPECT_TRUE(replies.shown().empty());
}

TEST(TriggerCatalogue, TheShippedCatalogueReadsAndOffersEveryValueSwitch) {
    const std::vector<TriggerEntry> entries = readTriggerCatalogue(QStringLiteral(VX_APP_DIR "/TRIGGER"));
    QStringList values, all;
    for (const TriggerEntry& e : entries) {
        all << e.name;
        if (e.type == TRIGGER_VALUE) values << e.name;
    }
    values.sort();
    EXPECT_EQ(
        values,
        (QStringList{QStringLiteral("CONVERGE.ZMT"), QStringLiteral("DEADCUST.ZMT"), QStringLiteral("FORECONF.ZMT"),
                     QStringLiteral("SETLEVEL.ZMT"), QStringLiteral("SETTREND.ZMT"), QStringLiteral("STEPUPDE.ZMT"),
                     QStringLiteral("STEPUPST.ZMT"), QStringLiteral("VELXLITE.ZMT"), QStringLiteral("WEEKPCT.ZMT")}));
    EXPECT_TRUE(all.contains(QStringLiteral("SNOOP.ZMT")));
    EXPECT_FALSE(all.contains(QStringLiteral("ENGINE.ZMT")));
    EXPECT_EQ(all.removeDuplicates(), 0);
}

}  // namespace
