/*
 * Compares the version text with the empty string by content, not by pointer.
 */
#include "engine/Version.h"

#include <gtest/gtest.h>

TEST(EngineVersion, IsNotEmpty) { EXPECT_STRNE(engine::version(), ""); }
