#include "common/foundation/final_model_names.h"

#include "common/startmodel/stored_models.h"

QStringList finalModelExtensions() { return startmodel::modelExtensions(QLatin1Char('F')); }
