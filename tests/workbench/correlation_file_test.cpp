// The correlation files as the graphs read them: the block of the
// autocorrelations or of the partial ones, numbers whatever the locale,
// and the errors of a missing, short or broken file.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/runtime_error.h"
#include "tests/support/run_folder.h"
#include "workbench/graph/correlation_file.h"

namespace {

// The engine's two writers: numbers right-aligned in fixed columns (.ACF)
// and list-directed (.AC1), each block a header and a line per lag.
const char* const kFixed =
    "           3          95    1.9600\n"
    "           1               0.5                     0.1\n"
    "           2              -0.25                   1.25E-01\n"
    "           3               .125                    0.15\n"
    "           3          95    1.9600\n"
    "           1               0.4                  0.0833\n"
    "           2              -0.3                  0.0833\n"
    "           3               0.1                  0.0833\n";
// Single blanks separate the numbers here, so a reader that relied on the columns of the other
// writer would fail. The two blocks differ in their second value, 0.8 against -0.2, which shows
// which one was read.
const char* const kListDirected =
    "           2          95     1.960\n"
    " 1 0.9 0.08\n"
    " 2 0.8 0.13\n"
    "           2          95     1.960\n"
    " 1 0.9 0.07\n"
    " 2 -0.2 0.07\n";

// Turns the outcome into a number that EXPECT_EQ can compare: the error's own number, or 0 when
// the block was read without one.
int errorOf(const QString& path, int block) {
    try {
        readCorrelationBlock(path, block);
    } catch (const forms::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace

TEST(CorrelationFile, ReadsEitherBlockOfEitherWriter) {
    vxtest::RunFolder folder;
    vxtest::writeFile(folder.file("A.ACF"), kFixed);
    vxtest::writeFile(folder.file("A.AC1"), kListDirected);
    // A default-constructed QLocale holds the current default, kept here so that it can be put
    // back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));  // a decimal comma changes nothing
    const CorrelationBlock acf = readCorrelationBlock(QString::fromStdString(folder.file("A.ACF")), 1);
    const CorrelationBlock pacf = readCorrelationBlock(QString::fromStdString(folder.file("A.ACF")), 2);
    const CorrelationBlock originals = readCorrelationBlock(QString::fromStdString(folder.file("A.AC1")), 2);
    // The default locale is shared by the whole process and would otherwise reach the tests that
    // follow.
    QLocale::setDefault(before);
    EXPECT_EQ(acf.lags, 3);
    EXPECT_EQ(acf.level.toStdString(), "95");
    EXPECT_DOUBLE_EQ(acf.multiplier, 1.96);
    // The second lag's error is written 1.25E-01 and the third correlation .125, so an exponent
    // and a missing leading zero are both covered.
    EXPECT_EQ(acf.correlation, (std::vector<double>{0.5, -0.25, 0.125}));
    EXPECT_EQ(acf.standardError, (std::vector<double>{0.1, 0.125, 0.15}));
    EXPECT_EQ(pacf.correlation, (std::vector<double>{0.4, -0.3, 0.1}));
    EXPECT_EQ(originals.lags, 2);
    EXPECT_EQ(originals.correlation, (std::vector<double>{0.9, -0.2}));
    EXPECT_EQ(originals.standardError, (std::vector<double>{0.07, 0.07}));
}

TEST(CorrelationFile, AMissingShortOrBrokenFileRaisesItsError) {
    vxtest::RunFolder folder;
    // The header promises 5 lags but one line follows, so the file ends inside block 1.
    vxtest::writeFile(folder.file("SHORT.ACF"), "           5          95    1.9600\n           1   0.5   0.1\n");
    // The multiplier must be a number as a whole: 1.9x is an error, although leadingNumber would
    // take 1.9 from such a text.
    vxtest::writeFile(folder.file("BAND.ACF"), "           1          95    1.9x\n           1   0.5   0.1\n");
    // Block 2 starts right after the first header, as a block of 0 lags has no lines to skip.
    vxtest::writeFile(folder.file("NONE.ACF"), "           0          95\n           0          95\n");
    const auto path = [&](const char* name) { return QString::fromStdString(folder.file(name)); };
    EXPECT_EQ(errorOf(path("MISSING.ACF"), 1), forms::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(errorOf(path("SHORT.ACF"), 1), forms::ERR_INPUT_PAST_END);
    EXPECT_EQ(errorOf(path("SHORT.ACF"), 2), forms::ERR_INPUT_PAST_END) << "block 2 lies past block 1's lags";
    EXPECT_EQ(errorOf(path("BAND.ACF"), 1), forms::ERR_TYPE_MISMATCH);
    EXPECT_EQ(errorOf(path("NONE.ACF"), 2), 0) << "no lags: no multiplier needed";
    EXPECT_EQ(readCorrelationBlock(path("NONE.ACF"), 1).lags, 0);
}

// Reading stops at the first character that cannot extend the number. In "1e" the exponent has no
// digits, so the value is 1, and a text without a number at its start gives 0 and no error.
TEST(CorrelationFile, LeadingNumberTakesTheLongestNumberAtTheStart) {
    const std::pair<const char*, double> cases[] = {
        {"  0.25", 0.25}, {"-1.5E-02x", -0.015}, {"+3", 3}, {".5", 0.5}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"1e", 1},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(leadingNumber(QLatin1String(text)), value) << text;
}
