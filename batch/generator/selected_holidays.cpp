/*
 * Keeps holidays in the order they were added and finds them by position or key. The key lookups
 * share indexOf, which answers a miss with the size of the list. Each holiday sits behind its own
 * pointer, so a reference from Add or Item outlives later additions and ends when that member is
 * removed.
 */
#include "batch/generator/selected_holidays.h"

#include "platform/forms/runtime_error.h"

namespace vxgen {

// Defined here because own_ needs the complete SelectedHolidays type, which the header gives only
// after this class.
SelectedHoliday::SelectedHoliday() = default;
SelectedHoliday::~SelectedHoliday() = default;

SelectedHolidays& SelectedHoliday::selectedHolidays() {
    if (parent_) return *parent_;
    if (!own_) own_ = std::make_unique<SelectedHolidays>();
    return *own_;
}

std::size_t SelectedHolidays::indexOf(const QString& key) const {
    // Members without a key are passed over, so an empty key finds nothing.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (!members_[i].key.isEmpty() && members_[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return members_.size();
}

SelectedHoliday& SelectedHolidays::Add(const QString& holidayName, SelectedHolidays* parent, const QString& key) {
    if (!key.isEmpty() && indexOf(key) < members_.size())
        throw forms::RuntimeError(forms::ERR_INVALID_CALL, QStringLiteral("This key is already associated with an element of this collection"));
    auto holiday = std::make_unique<SelectedHoliday>();
    holiday->HolidayName = holidayName;
    // Kept as a plain pointer that owns nothing; with null, the holiday makes its own collection
    // on first request.
    holiday->setSelectedHolidays(parent);
    members_.push_back({std::move(holiday), key});
    return *members_.back().holiday;
}

SelectedHoliday& SelectedHolidays::Item(int position) {
    if (position < 1 || position > Count()) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    return *members_[static_cast<std::size_t>(position - 1)].holiday;
}

SelectedHoliday& SelectedHolidays::Item(const QString& key) {
    const std::size_t i = indexOf(key);
    if (i == members_.size()) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    return *members_[i].holiday;
}

void SelectedHolidays::Remove(int position) {
    if (position < 1 || position > Count()) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    // Later members move up: after removing 2 of 3, the former third is at position 2.
    members_.erase(members_.begin() + (position - 1));
}

void SelectedHolidays::Remove(const QString& key) {
    const std::size_t i = indexOf(key);
    if (i == members_.size()) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace vxgen
