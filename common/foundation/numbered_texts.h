// The program's numbered texts: the captions and tool tips that the
// wizard windows take, by the number each control carries in its tag.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace modWizard {

// The text of an entry; none when the table lacks the number.
std::optional<QString> ResText(int number);

// The entry a tag or tool tip names: a text that reads as a number,
// taken to the nearest whole number, within 16 bits and in the table.
std::optional<QString> NamedText(const QString& tagOrTip);

// Fills a window's texts from the table, as its load does before it is shown.
// The numbers stand in the dynamic property "tag" of the window, of every
// widget, action and toolbar action; tabs carry theirs as tab data and list
// columns as their header item's Qt::UserRole data. A caption or tool tip
// that names no entry is left as it is.
void LoadResCaptions(QWidget& form);

// Gives a control the number of its text, as the designer does.
template <typename W>
W* tagged(W* control, int tag) {
    control->setProperty("tag", QString::number(tag));
    return control;
}

// `text` with "<TOPIC_TEXT>" replaced by `topic` and, when `topic2` is not
// empty, "<TOPIC_TEXT2>" by `topic2`.
QString ReplaceTopicText(const QString& text, const QString& topic, const QString& topic2);

}  // namespace modWizard
