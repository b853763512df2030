#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <cstdint>
#include <random>

#include "common/problemset/plain_number.h"
#include "platform/forms/int16.h"

namespace {

// What a value line reads through the general check and conversion.
struct General {
    bool taken = false;  // numeric and in range
    double value = 0;
};

General general(const QString& text) {
    General g;
    if (!forms::isNumeric(text)) return g;
    g.value = text.trimmed().toDouble(&g.taken);
    return g;
}

// Where the quick reading takes a text, the general one takes it too, with
// the same bits.
void expectAgrees(const QString& text) {
    double quick = 0;
    if (!problemset::plainNumber(text, quick)) return;
    const General g = general(text);
    ASSERT_TRUE(g.taken) << text.toStdString();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(g.value)) << text.toStdString();
}

TEST(PlainNumber, TakesTheUsualLinesWithTheGeneralValue) {
    for (const char* text : {"0", "12.5", "  3  ", "\t-7\t", "+7", "5.", ".25", "-0.125e+3", "1E-5", "0.1",
                             "0.000", "1234567890123456789012345", "2.2250738585072014e-308",
                             "1.7976931348623157e308", "0.30000000000000004", "00012", "9.999999999999999e22"}) {
        double quick = 0;
        EXPECT_TRUE(problemset::plainNumber(QString::fromLatin1(text), quick)) << text;
        expectAgrees(QString::fromLatin1(text));
    }
}

TEST(PlainNumber, LeavesOtherTextsToTheGeneralCheck) {
    // not numbers, signed zeros, and values out of the normal range
    for (const char* text : {"", "   ", "-", "+", ".", "e5", "1e", "1e+", "1.2.3", "1,5", "--1", "+-1", "1 2",
                             "0x10", "inf", "nan", "1d5", "-0", "-0.0e7", "1e400", "-1e400", "4.9e-324",
                             "1e-310", "1e-400"}) {
        double quick = 0;
        EXPECT_FALSE(problemset::plainNumber(QString::fromLatin1(text), quick)) << text;
    }
    double quick = 0;
    EXPECT_FALSE(problemset::plainNumber(QString::fromUtf8("1\u00a0"), quick));  // a wider blank
    EXPECT_FALSE(problemset::plainNumber(QString(70, QLatin1Char('1')), quick));   // past the quick buffer
}

TEST(PlainNumber, AgreesWithTheGeneralReadingOnRandomTexts) {
    // texts over the characters numbers are made of, and printed doubles
    const unsigned seed = 20261229;
    std::mt19937_64 random(seed);
    const char alphabet[] = "0123456789012345678901234567890123456789.eE+- \t";
    for (int k = 0; k < 20000; ++k) {
        QString text;
        const int length = static_cast<int>(random() % 12) + 1;
        for (int c = 0; c < length; ++c) text += QLatin1Char(alphabet[random() % (sizeof alphabet - 1)]);
        expectAgrees(text);
        const double printed = std::bit_cast<double>(random());
        expectAgrees(QString::number(printed, 'g', static_cast<int>(random() % 17) + 1));
        if (HasFailure()) FAIL() << "seed " << seed << ", case " << k;
    }
}

}  // namespace
