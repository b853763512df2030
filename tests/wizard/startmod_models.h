// The models the starting-model tests type, as STARTMOD.123 holds them,
// and the engine run of a starting model: shared by the tests of the
// wizard's pages and of the stand-alone entry windows.
#pragma once

#include <QDir>
#include <cstdio>
#include <map>
#include <random>

#include "common/problemset/asc_writer.h"
#include "tests/wizard/wizard_test.h"

namespace startmodtest {

using Wizard = vxtest::WizardTest;
using Boxes = std::map<int, const char*>;

// The airline model as it is typed, and as STARTMOD.123 holds it.
inline const Boxes kAirline = {{1, "0"}, {2, "1.00"}, {3, "2"}, {4, "1 12"}, {5, "0"}, {6, "2"}, {10, "1 1"}, {11, "1 12"}, {12, "0.4 0.6"}};
inline const char* kAirlineFile =
    "AIRLINE                                 1\r\n"
    "     0\r\n"
    "        1.00         0.0\r\n"
    "     0     2     2\r\n"
    "     1    12            \r\n"
    "     1     1\r\n"
    "     1    12\r\n"
    "         0.4         0.6\r\n";

// SALES with one input X: a constant and white noise, and X through a
// delay of two periods, numerator powers 2 and 3, a denominator at 1.
inline const Boxes kSalesNoise = {{1, "10"}, {2, "1.00"}, {3, "0"}, {5, "0"}, {6, "0"}};
inline const Boxes kTransfer = {{2, "1.00"}, {3, "0"}, {5, "1"}, {6, "1"}, {7, "1"}, {8, "1"}, {9, "0.5"}, {10, "2"}, {11, "2 3"}, {12, "2 -1"}};
inline const char* kTransferFile =
    "SALES                                   2\r\n"
    "     1\r\n"
    "        10.0\r\n"
    "        1.00         0.0\r\n"
    "     0     0     0\r\n"
    "X\r\n"
    "        1.00         0.0\r\n"
    "     1     0     1\r\n"
    "     1     2\r\n"
    "     1     2     3\r\n"
    "         0.5         2.0        -1.0\r\n";

inline void fill(const std::array<QLineEdit*, 14>& boxes, const Boxes& values) {
    for (const auto& [box, text] : values) boxes[static_cast<std::size_t>(box)]->setText(QLatin1String(text));
}

// Every file of the application folder with its content.
inline std::map<QString, std::string> folderState(const Wizard& t) {
    std::map<QString, std::string> files;
    for (const QString& name : QDir(t.appFolder()).entryList(QDir::Files)) files[name] = vxtest::readFile(t.run.file(name.toStdString()));
    return files;
}

// Next through the rules step and the option pages to Finish, the tests of
// the model's structure off so that the model is estimated as it stands.
inline void finishWithFixedForm(Wizard& t, bool keepInitialModel) {
    frmWizard1& w = *t.wizard;
    ASSERT_EQ(w.currentStep(), 1);
    t.next();
    for (int page = 0; page < 8 && w.currentStep() == 4; ++page) {
        for (int box : {11, 2, 3, 13, 14}) w.chkModelEst[static_cast<std::size_t>(box)]->setChecked(false);
        t.next();
    }
    ASSERT_EQ(w.currentStep(), 5);
    if (keepInitialModel) {
        w.chkSaveModels->setChecked(true);
        w.chkInitialModel->setChecked(true);
    }
    t.finish();
    ASSERT_FALSE(w.isVisible());
}

// The engine on a problem set in a folder holding a starting model and the
// rules of the run; the lines of its equation report.
inline std::string engineEquation(const std::string& asc, const std::string& folder, const std::string& startmod, const std::string& rules) {
    QDir().mkpath(QString::fromStdString(folder));
    vxtest::writeFile(folder + "/STARTMOD.123", startmod);
    vxtest::writeFile(folder + "/ENGINE.GO", rules);
    std::string out;
    FILE* pipe = popen((std::string(VX_APP_DIR) + "/vxrun " + asc + " --folder " + folder + " 2>&1").c_str(), "r");
    if (!pipe) return "vxrun did not start";
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    if (out.find("status 0") == std::string::npos) return out;
    // The equation itself, without the report's heading of version and time.
    const std::string equation = vxtest::readFile(folder + "/EQUATION.TXT");
    return equation.substr(equation.find("MODELLING OUTPUT SERIES"));
}

// SALES = 10 + (2 B^2 - B^3) / (1 - 0.5 B) X + noise, X a random walk; fixed seed.
inline std::string laggedInputSet(const Wizard& t) {
    constexpr int nob = 120;
    std::mt19937 generator(52);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> x(nob + 12, 20.0), y(nob, 0.0), v(nob, 0.0);
    for (std::size_t i = 1; i < x.size(); ++i) x[i] = x[i - 1] + shock(generator);
    for (std::size_t i = 3; i < y.size(); ++i) {
        v[i] = 0.5 * v[i - 1] + 2.0 * x[i - 2] - x[i - 3];
        y[i] = 10.0 + v[i] + 0.5 * shock(generator);
    }
    problemset::ProblemSet set;
    const int16_t props[8] = {2, 12, 2010, 1, nob, 12, 0, 12};
    for (int i = 0; i < 8; ++i) set.dataProp(static_cast<std::size_t>(i + 1)) = props[i];
    set.names = {"X", "SALES"};
    set.types = {1, 0};
    set.history = {std::vector<double>(x.begin(), x.begin() + nob), y};
    set.future = {std::vector<double>(x.begin() + nob, x.end())};
    set.retained = {{}, {}};
    const QString path = t.appPath("LAGGED.ASC");
    problemset::writeProblemSet(path, set, problemset::WriteForm{});
    return path.toStdString();
}

}  // namespace startmodtest
