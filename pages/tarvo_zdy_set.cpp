#include "pages/tarvo_zdy_set.h"

tarvo_zdy_set::tarvo_zdy_set() = default;

void tarvo_zdy_set::refreshFromDevice()
{
}

void tarvo_zdy_set::setControlsEnabled (bool)
{
}
