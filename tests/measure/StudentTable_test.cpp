#include "measure/StudentTable.h"

#include <gtest/gtest.h>
