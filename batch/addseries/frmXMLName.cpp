/*
 * Takes a file name from the user in a modal box and hands it back in sXMLName only once it is
 * accepted. The constructor builds the controls and connects OK to cmdOK_Click, which either keeps
 * the dialog open for another try, rejects it, or stores the name and accepts. Nothing is written
 * to disk here, so agreeing to overwrite leaves the existing file as it was.
 */
#include "batch/addseries/frmXMLName.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/messages.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

frmXMLName::frmXMLName(QWidget* owner, const QString& prefix) : QDialog(owner), prefix_(prefix) {
    setObjectName(QStringLiteral("frmXMLName"));
    setWindowTitle(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Please enter the name to be used for the xml file that will contain the properties and selected "
                       "generated series name(s).\n\nThe name is limited to 22 characters and must not include an "
                       "extension(the program will add the required \".his\" extension).\n\nThe file will be saved in "
                       "the same directory where the ASC files are located."),
        this);
    label->setWordWrap(true);
    txtXMLName = new QLineEdit(this);
    txtXMLName->setMaxLength(22);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(label);
    layout->addWidget(txtXMLName);
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmXMLName::cmdOK_Click);
    Form_Load();
}

void frmXMLName::Form_Load() { txtXMLName->clear(); }

void frmXMLName::cmdOK_Click() {
    if (txtXMLName->text().isEmpty()) {
        tellUser(QStringLiteral("You must enter the name for the xml file."), forms::vbOKOnly,
                 QStringLiteral("For Your Information"));
        txtXMLName->setFocus();
        return;
    }
    // The test uses the full path, while sXMLName later gets the bare name: prefix "P" and input "
    // abc " test "Pabc.his" and return "abc".
    const QString path = prefix_ + txtXMLName->text().trimmed() + QStringLiteral(".his");
    if (QFileInfo::exists(sys::resolvePath(path))) {
        const int answer = tellUser(QStringLiteral("Warning: the file you have chosen already exists. Overwrite?\""),
                                    forms::vbYesNo, QStringLiteral("File Exists"));
        if (answer == forms::vbNo) {
            txtXMLName->clear();
            txtXMLName->setFocus();
            return;
        }
        // An answer that is neither Yes nor No closes the dialog as cancelled, with sXMLName
        // untouched.
        if (answer != forms::vbYes) return reject();
    }
    sXMLName = txtXMLName->text().trimmed();
    accept();
}
