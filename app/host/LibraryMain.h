#pragma once
// The library's entry from Java: JNI_OnLoad keeps the VM for the JNI facility and
// then runs the game's start function.

#include <jni.h>

/// The game's start function: runs once, on the loading thread, when Java loads the
/// library (the game defines it; until it does, a default that does nothing is used).
void startLibrary(JNIEnv* env);
