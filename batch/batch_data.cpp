/*
 * Builds the state on the first call, so static initialisers can use it too.
 */
#include "batch/batch_data.h"

BatchData& batchData() {
    static BatchData data;
    return data;
}
