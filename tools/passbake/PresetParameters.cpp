#include "PresetParameters.h"
