#include "common/problemset/ansi_text.h"

#include <array>

namespace problemset {

namespace {

// The code page's characters 0x80 to 0x9F; 0 marks an unassigned byte, read
// as the control character of that number. Every other byte is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString fromAnsi(const QByteArray& bytes) {
    // written in place: a problem set's file is read through here whole
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t mapped = (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : 0;
        *out++ = QChar(mapped ? mapped : byte);
    }
    return text;
}

QByteArray toAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        char out = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = static_cast<char>(u);
        } else {
            for (std::size_t i = 0; i < kHighControls.size(); ++i)
                if (kHighControls[i] == u) out = static_cast<char>(0x80 + i);
        }
        bytes += out;
    }
    return bytes;
}

}  // namespace problemset
