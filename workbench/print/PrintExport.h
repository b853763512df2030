// The graph's print and export dialog: the print options of a graph, the
// printer set-up, and the graph of the Graph tab copied to the clipboard or
// written as an image file.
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

    // The image file of the chosen format in the current folder.
    QString imagePath() const;
    void Command3_Click();

private:
    GraphControl& graph_;
};

// Prints `graph` on `printer` by the dialog's print options, once per copy.
void printGraph(const GraphControl& graph, const PrintExport& options, class QPrinter& printer);
