#include "measure/MeasureStat.h"

#include <gtest/gtest.h>
