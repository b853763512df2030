/*
 * Checks and repairs series names against one list of accepted characters, so a name that
 * CheckSeriesName has repaired passes legalNameCharacters.
 */
#include "common/import/series_names.h"

#include "common/problemset/asc_format.h"

namespace bulkimport {

namespace {

// ASCII ranges are compared directly, so an accented letter is not legal.
bool legal(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' || c == ')' ||
           c == '+' || c == '-' || c == '_';
}

}  // namespace

void CheckSeriesName(QString& sSeriesName, bool& bTooLong, bool& bIllegalChar) {
    if (sSeriesName.size() > problemset::kOutputNameLength) {
        bTooLong = true;
        sSeriesName.truncate(problemset::kOutputNameLength);
    }
    // Runs after the cut, so an illegal character past the 14th is dropped without setting
    // bIllegalChar.
    for (QChar& ch : sSeriesName)
        if (!legal(ch)) {
            ch = QLatin1Char('_');
            bIllegalChar = true;
        }
}

bool legalNameCharacters(const QString& name) {
    for (const QChar ch : name)
        if (!legal(ch)) return false;
    return true;
}

}  // namespace bulkimport
