// One canned model choice: the text shown to the user, the first objective
// code that selects it and its menu group. Both programs and the modelling
// wizard build their lists from these records.
#pragma once

#include <QString>
#include <cstdint>

class ModelOptions {
public:
    QString Description() const { return description_; }
    void setDescription(const QString& value) { description_ = value; }
    int16_t ModelType() const { return modelType_; }
    void setModelType(int16_t value) { modelType_ = value; }
    // 0 univariate models of the output series, 1 regression models, 3 automatic and special modes.
    int16_t MenuType() const { return menuType_; }
    void setMenuType(int16_t value) { menuType_ = value; }

    void Add(const QString& Description, int16_t ModelType, int16_t MenuType) {
        description_ = Description;
        modelType_ = ModelType;
        menuType_ = MenuType;
    }

private:
    QString description_;
    int16_t modelType_ = 0;
    int16_t menuType_ = 0;
};
