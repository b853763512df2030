#include "engine/forecast/final_model.h"

namespace tamberly {

FinalModelArea FIN;

}  // namespace tamberly
