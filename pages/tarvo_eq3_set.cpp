#include "pages/tarvo_eq3_set.h"

tarvo_eq3_set::tarvo_eq3_set() = default;

void tarvo_eq3_set::refreshFromDevice()
{
}
