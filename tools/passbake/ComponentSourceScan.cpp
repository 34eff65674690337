#include "ComponentSourceScan.h"
