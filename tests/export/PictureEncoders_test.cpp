#include "export/PictureEncoders.h"

#include <gtest/gtest.h>
