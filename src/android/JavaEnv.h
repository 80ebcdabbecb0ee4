#pragma once
#include <jni.h>

#include <optional>
#include <string>

namespace androidhost {

// The JNI environment of the calling thread. A thread the VM has not seen is attached, and
// detached again when it ends (the VM must not outlive an attached thread's exit). Null when the
// VM refuses.
JNIEnv* EnvForThisThread(JavaVM* vm);

// Clears the thread's pending Java exception and describes it (its toString); nothing when none
// is pending.
std::optional<std::string> TakePendingException(JNIEnv* env);

}  // namespace androidhost
