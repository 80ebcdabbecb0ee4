#pragma once
#include <jni.h>

#include <cstdio>
#include <string>

// The one Java VM of this test process (a process can create only one), started on first use
// with the test classes on its class path and the game's library loaded from Java, whose
// JNI_OnLoad binds the host's native entry. Its main thread is the thread that first asks,
// which is the game's thread of every test.
JavaVM* TestVm();
JNIEnv* TestEnv();

// Fails the test when the VM's JNI checker (-Xcheck:jni) warns while it is in scope: the same
// misuse (a call with an exception pending, a result whose exception nobody checked) aborts the
// game on a phone's checked JNI. Holds the process's stderr meanwhile, and passes it on after.
class JniCheckWatch {
public:
    JniCheckWatch();
    ~JniCheckWatch();
    JniCheckWatch(const JniCheckWatch&) = delete;
    JniCheckWatch& operator=(const JniCheckWatch&) = delete;

private:
    int savedStderr_ = -1;
    std::FILE* capture_ = nullptr;
};

// A new instance of a test class, held by a global reference, and calls to its test methods.
// A method the test expects but the class lacks fails the test.
class JavaInstance {
public:
    explicit JavaInstance(const char* className);
    ~JavaInstance();
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    jobject get() const { return object_; }

    void Call(const char* method);
    void Call(const char* method, bool value);
    void Call(const char* method, const char* text);  // null passes a Java null
    // Three strings made from UTF-16 units, independent of the host's own conversion.
    void Call(const char* method, const std::u16string* a, const std::u16string* b, const std::u16string* c);
    bool CallBoolean(const char* method);
    std::string CallString(const char* method);

private:
    jmethodID Method(const char* name, const char* signature);

    jobject object_ = nullptr;
};
