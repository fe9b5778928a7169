// See aeffect.h: fst's header holds both parts of the interface.
#pragma once
#include "aeffect.h"
