#include <jni.h>

#include "android/LibraryLoad.h"

// The entry the Java VM calls when the app loads the game's library (System.loadLibrary): the
// one moment native code runs with the app's class loader at hand, so the message entry is bound
// here. On the phone this file is part of the app's library with the rest of the game; the tests
// build it as a library of its own that Java loads into the test program.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { return androidhost::OnLibraryLoad(vm); }
