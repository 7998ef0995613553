// The headless test kit: shared fixtures for scenes and the Java side.
#include "engine/Version.h"
