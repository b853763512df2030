// The holidays chosen for a generator run: an ordered collection whose
// members may carry a key, compared without regard to case.
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace vxgen {

class SelectedHolidays;

class SelectedHoliday {
public:
    SelectedHoliday();
    ~SelectedHoliday();

    QString HolidayName;

    // The collection that holds it; one that holds none gets a new, empty
    // collection of its own, the same on every later call.
    SelectedHolidays& selectedHolidays();
    void setSelectedHolidays(SelectedHolidays* parent) { parent_ = parent; }

private:
    SelectedHolidays* parent_ = nullptr;
    std::unique_ptr<SelectedHolidays> own_;
};

class SelectedHolidays {
public:
    // Appends a member, under `key` unless it is empty; a key already held
    // raises the invalid-argument error and adds nothing.
    SelectedHoliday& Add(const QString& holidayName, SelectedHolidays* parent, const QString& key = {});
    // By position from 1, or by key; one that is not there raises the
    // subscript error.
    SelectedHoliday& Item(int position);
    SelectedHoliday& Item(const QString& key);
    int Count() const { return static_cast<int>(members_.size()); }
    void Remove(int position);
    void Remove(const QString& key);

    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

private:
    std::size_t indexOf(const QString& key) const;

    struct Member {
        std::unique_ptr<SelectedHoliday> holiday;
        QString key;
    };
    std::vector<Member> members_;
};

}  // namespace vxgen
