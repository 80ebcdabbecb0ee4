/*
 * Runs the load as a chain where each step needs the one before: the environment from the VM, the
 * message class from the environment, the binding on that class. The VM is published last, so a
 * failed load leaves loadedVm as it was.
 */
#include "android/LibraryLoad.h"

#include <optional>
#include <string>

#include "android/JavaEnv.h"
#include "android/JniAndroidHost.h"
#include "android/LocalRef.h"
#include "engine/core/Log.h"

namespace androidhost {

jint OnLibraryLoad(JavaVM* vm) {
    constexpr jint kVersion = JNI_VERSION_1_6;
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, kVersion) != JNI_OK) {
        engine::Log::Error("The game's library was loaded by a Java VM without JNI 1.6");
        return JNI_ERR;
    }
    JNIEnv* jni = static_cast<JNIEnv*>(env);
    LocalRef<jclass> messages(jni, jni->FindClass(JniAndroidHost::kMessagesClass));
    if (!messages) {
        // A failed FindClass leaves its exception pending, and few JNI calls are permitted in that
        // state.
        const std::optional<std::string> why = TakePendingException(jni);  // NoClassDefFoundError
        engine::Log::Error(std::string("The host's message class ") + JniAndroidHost::kMessagesClass +
                           " is not among the app's classes" + (why ? ": " + *why : std::string()));
        return JNI_ERR;
    }
    if (!JniAndroidHost::RegisterNatives(jni, messages.get())) return JNI_ERR;
    JniAndroidHost::loadedVm = vm;
    return kVersion;
}

}  // namespace androidhost
