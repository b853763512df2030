/*
 * Checks a block's differencing operators against their stated count and words the refusals. The
 * text is split first, because the later tests work on the parts; an empty verdict means the block
 * passes.
 */
#include "common/startmodel/block_checks.h"

#include "common/startmodel/block_lines.h"
#include "common/startmodel/field_text.h"

namespace startmodel {

QString total(const QString& count, const char* rest) {
    return QStringLiteral("Since you have indicated there is a total of ") + count + QLatin1String(rest);
}

Verdict checkDifferencing(const QString& count, const QString& text, QStringList& operators) {
    const QString c = count.trimmed();
    const QString likeNumber = total(c, " Differencing Factor(s), you must enter a like number of Differencing Operators.");
    if (!splitDifferencing(text, number(count), operators)) return refuse(likeNumber, kInformation, 4);
    if (aboveZero(c)) {
        // The blank test is needed because the split of a blank text still yields one empty part,
        // which would agree with a count of 1.
        if (isBlank(text) || number(count) != static_cast<double>(operators.size())) return refuse(likeNumber, kInformation, 4);
    } else if (!text.trimmed().isEmpty()) {
        // With a count of 0 the split already refuses digits, commas and semicolons, so this
        // message is left for other text, such as a lone letter.
        return refuse(QStringLiteral("Since you have indicated there is  ") + c +
                          QStringLiteral(" Differencing Factor(s), you cannot enter Differencing Operators."),
                      kInformation, 4);
    }
    for (qsizetype i = 0; i < 3; ++i) {
        const QString op = entry(operators, i);
        if (!op.isEmpty() && (number(op) < 1 || number(op) > 104))
            return refuse(QStringLiteral("All differencing Operators must be positive integers from 1 to 104."), kRangeError, 4);
    }
    return std::nullopt;
}

}  // namespace startmodel
