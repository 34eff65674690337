#include "LegacyPresetFile.h"
