// The rules buffer as the wizard pages read and write it: one keyword's
// value at a time; a missing keyword raises the invalid-argument error.
#pragma once

#include <QString>

#include "common/foundation/rules_buffer.h"
#include "common/foundation/vxmain.h"

inline QString rule(const QString& keyword) {
    int16_t length = 0;
    QString value;
    GetRuleValue(keyword, length, value);
    return value;
}

inline void setRule(const QString& keyword, const QString& value) { SetRuleValue(vxmain().buff_analyze, keyword, value); }
