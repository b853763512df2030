// A spin box whose box takes any number of digits up to a text limit while
// its arrows step only within their own range: a typed value outside that
// range stays for the dialog's checks to judge. An empty box reads as 0.
#pragma once

#include <QSpinBox>

class BuddySpinBox : public QSpinBox {
    Q_OBJECT
public:
    BuddySpinBox(int digits, int stepMin, int stepMax, int value, QWidget* parent = nullptr);

    void setStepRange(int min, int max);
    int stepMaximum() const { return stepMax_; }
    // The box's text as a number, 0 when empty.
    int numeric() const;
    void setText(const QString& text);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int stepMin_, stepMax_;
};
