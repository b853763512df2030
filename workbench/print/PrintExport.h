// The graph's print and export dialog: the print options of a graph, the
// printer set-up, and the graph of the Graph tab copied to the clipboard or
// written as an image file where the person says.
#pragma once

#include <QDialog>
#include <array>

class GraphControl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PrintExport : public QDialog {
    Q_OBJECT
public:
    // `graph` is the graph the Copy button takes (the Graph tab's graph).
    explicit PrintExport(GraphControl& graph, QWidget* parent = nullptr);

    std::array<QCheckBox*, 4> Check1{};       // Border, Color, Landscape, Full Page
    std::array<QRadioButton*, 3> Option1{};   // SVG (for the metafile), BMP, JPEG
    std::array<QRadioButton*, 2> option2{};   // Clipboard, File
    QLineEdit* Text1;                         // the image file's name, 8 characters at most
    QPushButton *Command1, *Command2, *Command3, *Command4;  // Print, Print SetUp, Copy, Cancel

    // The image file the save dialog proposes: the name as typed ("Graph"
    // for none), with the chosen format's extension. The dialog opens where
    // the last file went.
    QString imagePath() const;
    // Copy: to the clipboard, or to the file the save dialog gives.
    void Command3_Click();

private:
    int format() const;  // the chosen format button, from 0
    GraphControl& graph_;
};

// Prints `graph` on `printer` by the dialog's print options, once per copy.
void printGraph(const GraphControl& graph, const PrintExport& options, class QPrinter& printer);
