#pragma once
#include <jni.h>

#include <string>
#include <string_view>

namespace androidhost {

// Java strings are UTF-16; the game's are UTF-8. JNI's own "UTF" functions use a modified UTF-8
// that differs for characters outside the BMP and for NUL, so the host converts itself and hands
// Java plain UTF-16. Malformed input becomes U+FFFD rather than failing a call.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// A new local reference; null if the JVM could not allocate it (an exception is then pending).
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// Empty for a null reference.
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace androidhost
