// What the two model-entry windows share: their look, their rows of text
// boxes beside labels, the boxes' handling of clicks, focus and Enter, the
// OK and Cancel buttons, and a refused entry shown on its box.
#pragma once

#include <QDialog>
#include <array>

#include "common/startmodel/refusal.h"

class QLineEdit;
class QPushButton;

class EntryWindow : public QDialog {
    Q_OBJECT
public:
    // Boxes 1 to 13 by their number; the startmod window has all, the
    // inputmod window no box 1 on show.
    std::array<QLineEdit*, 14> Text{};
    QPushButton* SSCommand1 = nullptr;  // OK
    QPushButton* SSCommand2 = nullptr;  // Cancel

    // The texts of boxes 1 to 13 (entry 0 empty).
    std::array<QString, 14> texts() const;
    void setTexts(const std::array<QString, 14>& texts, int first, int last);

protected:
    explicit EntryWindow(const QString& name, QWidget* parent);
    // A row of the window from the top: the label, then the box `n`, short
    // (765 twips) or long, typed up to `maxLength` characters when above 0,
    // right-aligned or not.
    void row(int place, int n, const QString& label, bool narrow, int maxLength, bool right);
    // A hidden box without a label.
    void hiddenBox(int n, const QString& text);
    // The message box of a refused entry; its box then gets the focus with
    // its whole text selected.
    void refuse(const startmodel::Refusal& refusal);
    // A box lost the focus.
    virtual void lostFocus(int n) = 0;
    // A click selects the whole text in every box but these.
    virtual bool selectsOnClick(int n) const { return n != 13; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Cancel, also the Esc key.
    void reject() override;
    virtual void SSCommand2_Click() = 0;

private:
    int boxNumber(const QObject* watched) const;
};
