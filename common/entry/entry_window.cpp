/*
 * Builds the fixed-size frame of an entry dialog and handles its boxes' events. A derived
 * constructor lays out its boxes through row and hiddenBox, which file each under its number in
 * Text; the other methods find boxes by that number. Each box has this window as its event filter,
 * so Enter, clicks and focus changes pass through eventFilter first, and a loss of focus goes on
 * to the derived lostFocus. Cancel is connected here, while OK is left for the derived class to
 * connect.
 */
#include "common/entry/entry_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

namespace {

// All in twips. The twelfth row (place 11) starts at 120 + 11 * 400 = 4520 and ends at 4805, above
// the buttons at 5280.
constexpr int kTop = 120, kRowStep = 400, kLabelWidth = 2520, kBoxLeft = 2700, kRowHeight = 285;

// Fifteen twips make one pixel, and the division drops any remainder: a button height of 375
// becomes 25 pixels, a box height of 285 becomes 19.
QRect twipsRect(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

}  // namespace

EntryWindow::EntryWindow(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    // With only the title hint set, the caption bar gets no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(7275 / 15, 6135 / 15);
    // A type selector also matches derived classes, so the grey reaches both the windows built on
    // this one and their labels, but not the boxes.
    setStyleSheet(QStringLiteral("EntryWindow, QLabel { background-color: #C0C0C0; }"));
    setAutoFillBackground(true);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    SSCommand1 = new QPushButton(QStringLiteral("OK"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setGeometry(twipsRect(2040, 5280, 1335, 375));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // OK.
    SSCommand1->setAutoDefault(false);
    SSCommand2 = new QPushButton(QStringLiteral("Cancel"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setGeometry(twipsRect(3840, 5280, 1335, 375));
    SSCommand2->setAutoDefault(false);
    // The slot is virtual, so the click runs the derived window's Cancel.
    connect(SSCommand2, &QPushButton::clicked, this, &EntryWindow::SSCommand2_Click);
}

void EntryWindow::row(int place, int n, const QString& label, bool narrow, int maxLength, bool right) {
    const int top = kTop + place * kRowStep;
    auto* l = new QLabel(label, this);
    l->setObjectName(QStringLiteral("Label%1").arg(n));
    // A long caption takes two lines beside its box.
    l->setGeometry(twipsRect(120, top - 60, kLabelWidth, kRowStep));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(true);
    // The single blank marks a box nobody has filled: startmod::Form_Load puts a default only
    // where it finds exactly this text.
    auto* box = new QLineEdit(QStringLiteral(" "), this);
    box->setObjectName(QStringLiteral("Text%1").arg(n));
    box->setGeometry(twipsRect(kBoxLeft, top, narrow ? 765 : 4470, kRowHeight));
    // The limit holds for typing only: a box rewritten in its format may grow
    // longer ("1.00" from "1"), which a length limit would cut.
    if (maxLength > 0)
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(maxLength)), box));
    if (right) box->setAlignment(Qt::AlignRight);
    box->installEventFilter(this);
    Text[static_cast<std::size_t>(n)] = box;
}

// A hidden box still has its slot in Text, so texts() and setTexts() carry its value like that of
// a box on show.
void EntryWindow::hiddenBox(int n, const QString& text) {
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QStringLiteral("Text%1").arg(n));
    box->hide();
    box->installEventFilter(this);
    Text[static_cast<std::size_t>(n)] = box;
}

std::array<QString, 14> EntryWindow::texts() const {
    std::array<QString, 14> t;
    for (std::size_t i = 1; i < Text.size(); ++i)
        if (Text[i]) t[i] = Text[i]->text();
    return t;
}

// Both ends are included and must lie within 0 to 13. Numbers without a box are skipped.
void EntryWindow::setTexts(const std::array<QString, 14>& texts, int first, int last) {
    for (int i = first; i <= last; ++i)
        if (QLineEdit* box = Text[static_cast<std::size_t>(i)]) box->setText(texts[static_cast<std::size_t>(i)]);
}

// The refusal must name a box that exists, because the pointer is used untested. Focus is set only
// after the message has been answered.
void EntryWindow::refuse(const startmodel::Refusal& refusal) {
    forms::MsgBox(refusal.message, forms::vbOKOnly, refusal.title);
    QLineEdit* box = Text[static_cast<std::size_t>(refusal.field)];
    box->setFocus();
    box->selectAll();
}

// Zero can stand for "not a box" because numbering starts at 1 and slot 0 stays null.
int EntryWindow::boxNumber(const QObject* watched) const {
    for (std::size_t i = 1; i < Text.size(); ++i)
        if (Text[i] == watched) return static_cast<int>(i);
    return 0;
}

bool EntryWindow::eventFilter(QObject* watched, QEvent* event) {
    const int n = boxNumber(watched);
    if (!n) return QDialog::eventFilter(watched, event);
    QLineEdit* box = Text[static_cast<std::size_t>(n)];
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Enter rings instead of reaching the box.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QApplication::beep();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // The selection waits for the event loop, because the box's own handling of the focus
            // or mouse event would otherwise change it afterwards. Passing the box as receiver
            // drops the call if the box is destroyed first.
            if (n != 13 && box->isEnabled()) QTimer::singleShot(0, box, &QLineEdit::selectAll);
            break;
        case QEvent::MouseButtonRelease:
            if (selectsOnClick(n) && box->isEnabled()) {
                box->setFocus();
                box->selectAll();
                // Returning true keeps the release from the box, so the whole text stays selected,
                // even after a drag over part of it.
                return true;
            }
            break;
        // The derived window may rewrite the text here; the event then still reaches the box
        // through the call at the end.
        case QEvent::FocusOut: lostFocus(n); break;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void EntryWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!isMinimized() && !isMaximized()) forms::centreOnScreen(*this);
}

// QDialog sends Esc here. The base reject is not called, so the derived Cancel has to close the
// window itself through done.
void EntryWindow::reject() { SSCommand2_Click(); }
