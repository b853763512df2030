// An up-down control: two arrow buttons that step a value within a range
// and show it in a buddy text box.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void setRange(int min, int max);
    int Value() const { return value_; }
    // A value outside the range is brought into it; the buddy shows it.
    void setValue(int value);
    void setBuddy(QLineEdit* buddy) { buddy_ = buddy; }

signals:
    // A person turned the control.
    void Change();

private:
    void step(int by);

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* buddy_ = nullptr;
    int min_ = 0, max_ = 10, value_ = 0;
};
