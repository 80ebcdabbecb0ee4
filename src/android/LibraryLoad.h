#pragma once
#include <jni.h>

namespace androidhost {

// What the game library's JNI_OnLoad does when Java loads it: finds GameMessages through the
// class loader of the class that loaded the library (the app's), binds its native method and
// keeps the VM in JniAndroidHost::loadedVm. The JNI version the library needs, or JNI_ERR with a
// log line (Java's load then throws UnsatisfiedLinkError).
jint OnLibraryLoad(JavaVM* vm);

}  // namespace androidhost
