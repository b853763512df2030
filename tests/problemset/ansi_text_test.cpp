#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "common/problemset/ansi_text.h"

namespace {

// Bytes of the code page and the characters they stand for: Latin-1 but
// for the 0x80 to 0x9F row, whose unassigned bytes stay control characters.
TEST(AnsiText, ReadsEveryByteAsItsCharacter) {
    const QByteArray bytes("A\x80\x81\x9F\xA0\xFF\r\n0", 9);
    const QString text = problemset::fromAnsi(bytes);
    ASSERT_EQ(text.size(), 9);
    const char16_t expected[] = {u'A', 0x20AC, 0x0081, 0x0178, 0x00A0, 0x00FF, u'\r', u'\n', u'0'};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(text[i].unicode(), expected[i]) << i;
    EXPECT_TRUE(problemset::fromAnsi(QByteArray()).isEmpty());
}

}  // namespace
