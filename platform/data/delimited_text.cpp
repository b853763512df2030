#include "platform/data/delimited_text.h"

#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

// Builds the sheet from the text fed to it in pieces.
class SheetBuilder {
public:
    SheetBuilder(QChar separator, const TextLimits& limits, Sheet& sheet)
        : separator_(separator), limits_(limits), sheet_(sheet) {}

    // False once the limits of lines or cells are reached: the rest of the
    // text would not be kept. Fields are read as RFC 4180 has them: one that
    // starts with a quote runs to the closing quote, may hold separators and
    // line ends, and "" stands for one quote.
    bool add(QStringView text) {
        const QChar quote = QLatin1Char('"');
        for (const QChar c : text) {
            if (full_) return false;
            if (closingHeld_) {  // a quote in quotes: doubled, or the closing one
                closingHeld_ = false;
                if (c == quote) {
                    append(quote);
                    continue;
                }
                inQuotes_ = false;
            }
            if (inQuotes_) {
                if (c == quote) closingHeld_ = true;
                else append(c);
                continue;
            }
            if (returnHeld_) {
                returnHeld_ = false;
                if (c != QLatin1Char('\n') && !quoted_) append(QLatin1Char('\r'));
            }
            if (c == quote && field_.isEmpty() && !quoted_) {
                inQuotes_ = quoted_ = lineStarted_ = true;
            } else if (c == QLatin1Char('\r')) {
                returnHeld_ = true;
            } else if (c == QLatin1Char('\n')) {
                endLine();
            } else if (c == separator_) {
                endField();
            } else {
                append(c);
            }
        }
        return !full_;
    }

    void finish() {
        if (full_) return;
        returnHeld_ = closingHeld_ = inQuotes_ = false;  // a return at the very end ends the line, as a line end does
        if (!field_.isEmpty() || !row_.empty() || lineStarted_) endLine();
    }

private:
    void append(QChar c) {
        lineStarted_ = true;
        if (skippingLine_) return;
        if (field_.size() >= limits_.cellLength) {
            sheet_.cut = true;
            return;
        }
        field_ += c;
    }

    void endField() {
        lineStarted_ = true;
        quoted_ = false;
        if (skippingLine_) return;
        row_.push_back(std::move(field_));
        field_.clear();
        if (static_cast<int>(row_.size()) >= limits_.fieldsPerLine) {
            skippingLine_ = true;
            sheet_.cut = true;
        }
    }

    void endLine() {
        quoted_ = false;
        if (!skippingLine_) row_.push_back(std::move(field_));
        field_.clear();
        skippingLine_ = lineStarted_ = false;
        // Empty lines count only once a line with text follows them.
        if (row_.size() == 1 && row_.front().isEmpty()) {
            row_.clear();
            ++emptyLines_;
            return;
        }
        for (; emptyLines_ > 0; --emptyLines_)
            if (!keep({QString()})) return;
        keep(std::move(row_));
        row_.clear();
    }

    bool keep(std::vector<QString> row) {
        if (sheet_.rowCount() >= limits_.lines || cells_ + static_cast<qsizetype>(row.size()) > limits_.cells) {
            sheet_.cut = true;
            full_ = true;
            return false;
        }
        cells_ += static_cast<qsizetype>(row.size());
        sheet_.rows.push_back(std::move(row));
        return true;
    }

    const QChar separator_;
    const TextLimits limits_;
    Sheet& sheet_;
    QString field_;
    std::vector<QString> row_;
    qsizetype cells_ = 0;
    int emptyLines_ = 0;
    bool returnHeld_ = false, skippingLine_ = false, lineStarted_ = false, full_ = false;
    bool inQuotes_ = false, closingHeld_ = false;  // within a quoted field; its quote just read
    bool quoted_ = false;                           // the field began with a quote
};

}  // namespace

Sheet parseDelimitedText(const QString& text, QChar separator, const TextLimits& limits) {
    Sheet sheet;
    SheetBuilder builder(separator, limits, sheet);
    builder.add(text);
    builder.finish();
    return sheet;
}

bool readDelimitedText(const QString& path, QChar separator, Sheet& sheet, QString& error, const TextLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    sheet = Sheet{};
    sheet.name = QFileInfo(path).fileName();
    SheetBuilder builder(separator, limits, sheet);
    constexpr qint64 kPiece = 1 << 16;
    // Text files of this system are in the ANSI code page.
    for (QByteArray piece = file.read(kPiece); !piece.isEmpty(); piece = file.read(kPiece))
        if (!builder.add(QString::fromLatin1(piece))) return true;
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    builder.finish();
    return true;
}

}  // namespace data
