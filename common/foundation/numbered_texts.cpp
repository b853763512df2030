/*
 * Replaces numbers placed in a form's tags, tool tips, action texts and header data with the texts
 * they stand for in a built-in table. LoadResCaptions walks the form and sends each kind of widget
 * to its own helper. All helpers go through NamedText, which turns a string into a number and asks
 * ResText for the entry. Whatever is not a number, or has no entry, gives no value, and the caller
 * then leaves the existing text alone.
 */
#include "common/foundation/numbered_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVariant>
#include <cmath>
#include <map>

namespace modWizard {

namespace {

const std::map<int, const char*>& table() {
    // The map is built on the first call and shared by later ones. An "&" in a text marks the next
    // letter as the keyboard shortcut when shown on a button.
    static const std::map<int, const char*> texts{
        {10, "Wizard Template"},
        {15, "Wizard Template..."},
        {100, "Help"},
        {101, "Cancel"},
        {102, "< &Back"},
        {103, "&Next >"},
        {104, "&Finish"},
        {1000, "Selection"},
        {1001, "Your spreadsheet file contains more than one worksheet or range. Which worksheet or range would you "
               "like?"},
        {1002, "&Skip this screen in the future."},
        {1003, "Show Worksheets"},
        {1004, "Show Named Ranges"},
        {1100, "This will allow you to make selections and changes to the fields you are importing. Select fields in "
               "the area below. You can then modify information in the 'Field Options' area."},
        {1101, "Field Options"},
        {1102, "Field Name:"},
        {1103, "Data Type:"},
        {1104, "Do not import field (Skip)"},
        {1105, "Select Field:"},
        {1106, "Select Value:"},
        {2000, "Column Headings"},
        {2001, "Does first row have headers?"},
        {2002, "Field Selection"},
        {2003, "Example of how your data will look"},
        {2004, "Filter out data you don't want imported"},
        {2005, "Specify the series header information"},
        {2006, "Display sample data"},
        {2007, "This step allows you to filter your selection based on the field and value you select. This field is "
               "for selection purposes only and wil not be imported."},
        {2101, "Does the first row specified contain column headings?"},
        {2102, "First Row Contains Column Headings"},
        {3000, "Finished!"},
        {3001, "The wizard is finished collecting information"},
        {3002, "To build your ???, press Finish!"},
        {3003, "Save Changed Rules To Disk"},
        {3004, "Save Final Model"},
        {3005, "Save Reports"},
        {3040, "File and Properties Information"},
        {3100, "This step displays an example of the fields that you selected in the last step"},
        {3101, "Sample Data:"},
        {4000, "Intro"},
        {4001, "The Wizard will help you through the many options avaiable to you regarding model and related rules.  "
               "To get started, you must select one of the options below."},
        {4002, "Automatic Modeling"},
        {4003, "Nonautomatic Modeling"},
        {5000, "Rules"},
        {5001, "Use Rules In Memory"},
        {5002, "Use Existing User Defined Rules"},
        {5003, "Edit/Use Present Or Existing Rules"},
        {5004, "Restore Default Rules"},
        {5005, "Predict Defaults - Only Forecasts Will Be Generated"},
        {5006, "Tune Defaults - Model Is Tuned And Forecasts Generated, If Speicified"},
        {5007, "Remodel Defaults - Model Is Tune, Remodeled, And Forecasts Generated, If Specified"},
        {5008, "Select one of the following options"},
        {5200, "Nonautomatic Models"},
        {5201, "Select one of the following model options"},
        {5202, "Use Implicit Model From List"},
        {5203, "Identification Only"},
        {5204, "Use Explicit Model From List"},
        {5205, "Allow Modifications"},
        {5206, "Single Dimension Cluster Analysis"},
        {5300, "Model Parameters - Noncausal"},
        {5301, "Model Parameters - Causal"},
        {5302, "Constant"},
        {5303, "Lambda"},
        {5304, "# Of Differencing Operators"},
        {5305, "Back Order Power Of Differencing Operators"},
        {5306, "# Of AR Polynomials"},
        {5307, "# Of MA Polynomials"},
        {5308, "# Of Parameters In Each AR Polynomials"},
        {5309, "Back Order Powers For All AR Polynomials"},
        {5310, "Coefficents For All AR Polynomials"},
        {5311, "# Of Parameters In Each MA Polynomial"},
        {5312, "Back Order Powers For All MA Polynomials"},
        {5313, "Coefficients For All MA Polynomials"},
        {5314, "# Of Denominator Polynomials"},
        {5315, "# Of Parameters In Each Denominator Polynomials"},
        {5316, "Back Order Powers For All Denominator Polynomials"},
        {5317, "Coefficients For All Denominator Polynomials"},
        {5318, "# Of NumeratorPolynomials"},
        {5319, "# Of Parameters In Each Numerator Polynomial"},
        {5320, "Back Order Powers for all Numerator Polynomials"},
        {5321, "Coefficients For All Numerator Polynomials"},
        {5400, "Rules - Noncausal"},
        {5401, "Rule - Causal"},
        {10000, "??? Created"},
        {10001, "The ??? has been created."},
        {10002, "Don't show this dialog in the future."},
        {10003, "OK"},
        {20000, "(None)"},
        {30000, "Incomplete Data."},
        {30001, "You must ... before you can continue."},
        {30002, "Edit existing/new model"},
    };
    return texts;
}

// A missing property gives an empty string, which NamedText turns down, so untagged objects need
// no test of their own.
QString tagOf(const QObject& object) { return object.property("tag").toString(); }

// Replaces a tool tip that names an entry.
template <typename T>
void fillToolTip(T& item) {
    // A tip of "100" becomes "Help", while a tip in words stays as it is.
    if (const auto text = NamedText(item.toolTip())) item.setToolTip(*text);
}

void fillControl(QWidget& control) {
    if (const auto text = NamedText(tagOf(control))) {
        // The base class covers push buttons, check boxes and radio buttons alike.
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->setText(*text);
        else if (auto* label = qobject_cast<QLabel*>(&control))
            label->setText(*text);
        else if (auto* frame = qobject_cast<QGroupBox*>(&control))
            frame->setTitle(*text);
        // Anything else has no caption and keeps its text.
    }
    // The tip is looked at whether or not the tag named a text, since the two are independent.
    fillToolTip(control);
}

void fillTabs(QTabBar& tabs) {
    for (int i = 0; i < tabs.count(); ++i) {
        // The caption's number comes from the tab's data, the tip's number from the tip itself.
        if (const auto text = NamedText(tabs.tabData(i).toString())) tabs.setTabText(i, *text);
        if (const auto tip = NamedText(tabs.tabToolTip(i))) tabs.setTabToolTip(i, *tip);
    }
}

// Handles the two list widgets with column headers; the number lies in each header's user data, so
// the visible caption can be anything beforehand.
void fillHeaders(QWidget& list) {
    if (auto* table = qobject_cast<QTableWidget*>(&list)) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* header = table->horizontalHeaderItem(c))
                if (const auto text = NamedText(header->data(Qt::UserRole).toString())) header->setText(*text);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&list)) {
        QTreeWidgetItem* header = tree->headerItem();
        for (int c = 0; header && c < header->columnCount(); ++c)
            if (const auto text = NamedText(header->data(c, Qt::UserRole).toString())) header->setText(c, *text);
    }
}

}  // namespace

// Looks up one entry. Using find and not an index keeps unknown numbers, such as 105, from being
// an error: they give no value.
std::optional<QString> ResText(int number) {
    const auto found = table().find(number);
    if (found == table().end()) return std::nullopt;
    return QString::fromUtf8(found->second);
}

// Reads a number from a tag or tip and returns its text. " 101 " gives "Cancel", "102.5" rounds to
// 102 and gives "< &Back", "103.5" rounds to 104 and gives "&Finish", and "Save" gives no value.
std::optional<QString> NamedText(const QString& tagOrTip) {
    bool ok = false;
    // The C locale is used so that the decimal point means the same whatever the user's regional
    // settings.
    const double value = QLocale::c().toDouble(tagOrTip.trimmed(), &ok);
    // Texts such as "nan" or "inf" can parse as numbers, but have no whole value to look up.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    const double whole = std::nearbyint(value);  // halves to the even neighbour
    // The range is that of a signed 16-bit number, and the table's keys must stay inside it to be
    // found. The test also has to precede the cast, because converting a double too large for an
    // int is undefined.
    if (whole < -32768 || whole > 32767) return std::nullopt;
    return ResText(static_cast<int>(whole));
}

// Fills the form's title, then its actions, then its widgets at every depth. It should run after
// the controls exist and carry their tags. Running it again sets tagged captions anew, overwriting
// any text given to them in between, while texts that held the number themselves are already
// replaced and stay.
void LoadResCaptions(QWidget& form) {
    if (const auto text = NamedText(tagOf(form))) form.setWindowTitle(*text);
    for (QAction* action : form.findChildren<QAction*>()) {
        // Only actions owned by a toolbar are passed over; one owned by the form is filled even if
        // a toolbar also shows it.
        if (qobject_cast<QToolBar*>(action->parent())) continue;  // a toolbar button's caption stays
        // An action has its number in the text itself and not in a tag.
        if (const auto text = NamedText(action->text())) action->setText(*text);
    }
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // The order of these tests matters: the special kinds must be sorted out before
        // fillControl, which knows only simple captions and tips.
        if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            fillTabs(*tabs);
        } else if (auto* toolbar = qobject_cast<QToolBar*>(control)) {
            // For toolbar buttons the tag names the tool tip, not the caption.
            for (QAction* button : toolbar->actions())
                if (const auto tip = NamedText(tagOf(*button))) button->setToolTip(*tip);
        } else if (qobject_cast<QTableWidget*>(control) || qobject_cast<QTreeWidget*>(control)) {
            fillHeaders(*control);
        } else if (!qobject_cast<QTabWidget*>(control)) {
            fillControl(*control);
        }
    }
}

// Fills the topic markers in a text. With topic "Model", "Save <TOPIC_TEXT>" becomes "Save Model";
// an empty topic simply removes the marker.
QString ReplaceTopicText(const QString& text, const QString& topic, const QString& topic2) {
    QString result = text;
    // The closing bracket is part of the marker, so this step does not touch "<TOPIC_TEXT2>".
    result.replace(QStringLiteral("<TOPIC_TEXT>"), topic);
    // An empty second topic leaves its marker standing, unlike an empty first one. This step runs
    // on the result of the first, so a second marker inside the topic itself is replaced as well.
    if (!topic2.isEmpty()) result.replace(QStringLiteral("<TOPIC_TEXT2>"), topic2);
    return result;
}

}  // namespace modWizard
