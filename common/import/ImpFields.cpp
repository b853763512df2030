/*
 * Keeps the columns in one vector, so positions from 1, key lookups and the forEach walks all
 * follow the order of adding.
 */
#include "common/import/ImpFields.h"

#include "platform/forms/runtime_error.h"

namespace {

constexpr int kKeyInUse = 457;

}  // namespace

ImpField& ImpFields::Add(const QVariant& FieldName, const QVariant& NewName, const QVariant& FieldType, int16_t Skip,
                         const QString& sKey) {
    // Fields without a key may repeat: an empty key is not compared here, and Item never finds one
    // by it.
    if (!sKey.isEmpty())
        for (const Keyed& k : items_)
            if (k.key == sKey)
                throw forms::RuntimeError(kKeyInUse,
                                          QStringLiteral("This key is already associated with an element of this "
                                                         "collection"));
    items_.push_back({sKey, ImpField{FieldName, NewName, FieldType, Skip, false}});
    // The reference points into the vector; a later Add or Remove may move the fields, so it must
    // not be kept across one.
    return items_.back().field;
}

ImpField& ImpFields::Item(int position) {
    if (position < 1 || position > count()) throw forms::RuntimeError(forms::ERR_INVALID_CALL);
    return items_[position - 1].field;
}

ImpField& ImpFields::Item(const QString& key) {
    for (Keyed& k : items_)
        if (!key.isEmpty() && k.key == key) return k.field;
    throw forms::RuntimeError(forms::ERR_INVALID_CALL);
}

void ImpFields::Remove(int position) {
    if (position < 1 || position > count()) throw forms::RuntimeError(forms::ERR_INVALID_CALL);
    items_.erase(items_.begin() + (position - 1));
}
