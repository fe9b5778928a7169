#include "pages/tarvo_led_set.h"

tarvo_led_set::tarvo_led_set() = default;

void tarvo_led_set::refreshFromDevice()
{
}
