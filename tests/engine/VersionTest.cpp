#include <gtest/gtest.h>

#include "engine/Version.h"

TEST(EngineVersion, IsNotEmpty) { EXPECT_STRNE(engine::version(), ""); }
