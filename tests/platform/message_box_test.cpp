#include "platform/forms/message_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/sys/shell.h"
#include "tests/platform/qt_app.h"

namespace {

// Acts on the box once it shows; a box still open after two seconds is
// closed, so the test never hangs.
void whenShown(const std::function<void(QMessageBox&)>& act) {
    QTimer::singleShot(0, [act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) act(*box);
    });
    QTimer::singleShot(2000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text().remove(QLatin1Char('&')) == text) return b;
    return nullptr;
}

TEST(MessageBox, ShowsTheCodedButtonsAndIconAndAnswersWithTheirCodes) {
    vxtest::qtApp();
    whenShown([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
        EXPECT_EQ(box.text(), QStringLiteral("Line one\nLine two"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.buttons().size(), 3);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        forms::MsgBox(QStringLiteral("Line one\r\nLine two"),
                      forms::vbYesNoCancel + forms::vbQuestion + forms::vbDefaultButton2, QStringLiteral("Title")),
        forms::vbNo);
}

TEST(MessageBox, HelpButtonOpensThePageAndLeavesTheBoxOpen) {
    vxtest::qtApp();
    QStringList opened;
    sys::setDocumentOpener([&](const QString& target) {
        opened << target;
        return true;
    });
    bool openAfterHelp = false;
    whenShown([&](QMessageBox& box) {
        QAbstractButton* help = buttonNamed(box, QStringLiteral("Help"));
        ASSERT_NE(help, nullptr);
        help->click();
        openAfterHelp = box.isVisible();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(forms::MsgBox(QStringLiteral("Text"), forms::vbOKOnly, QStringLiteral("T"),
                            QStringLiteral("/app/help/index.htm"), 12),
              forms::vbOK);
    sys::setDocumentOpener({});
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/app/help/index.htm#12")});
}

}  // namespace
