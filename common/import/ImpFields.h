// The columns of an import: each column's name in the source, the name it
// takes, its type, whether it is left out and whether it filters the rows.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

struct ImpField {
    QVariant FieldName;   // name in the source
    QVariant NewName;     // the name it takes; empty when unchanged
    QVariant FieldType;   // the column's type number
    int16_t Skip = 0;     // 1: not imported
    bool filter = false;  // the column that filters the rows
};

// Items in the order added, each under an optional unique key.
class ImpFields {
public:
    // A key already present raises error 457.
    ImpField& Add(const QVariant& FieldName, const QVariant& NewName, const QVariant& FieldType, int16_t Skip,
                  const QString& sKey);
    // By position from 1 or by key; one the collection lacks raises error 5.
    ImpField& Item(int position);
    ImpField& Item(const QString& key);
    void Remove(int position);
    int count() const { return static_cast<int>(items_.size()); }

    // Walks the fields in order.
    template <typename F>
    void forEach(F f) {
        for (Keyed& k : items_) f(k.field);
    }
    template <typename F>
    void forEach(F f) const {
        for (const Keyed& k : items_) f(k.field);
    }

private:
    struct Keyed {
        QString key;
        ImpField field;
    };
    std::vector<Keyed> items_;
};
