#include "pages/tarvo_about_set.h"

tarvo_about_set::tarvo_about_set() = default;

void tarvo_about_set::refreshFromDevice()
{
}
