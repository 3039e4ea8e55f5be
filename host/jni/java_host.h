// The host's answers from the Java side: the static methods of the host classes, by class path
// and method name. A class or method that is not there, or one that throws, gives the empty
// answer (0, false, "") and leaves no Java exception pending.
#pragma once

#include <jni.h>

#include <array>
#include <string>

#include "tarvo_klinik.h"

namespace host::jni {

class JavaHost {
public:
    static constexpr const char* kCreativeWrapper = "com/zuvoworks/wrapper/CreativeWrapper";
    static constexpr const char* kFirebaseWrapper = "com/zuvoworks/library/FirebaseWrapper";
    static constexpr const char* kAdMobWrapper = "com/zuvoworks/library/AdMobRewardedVideoWrapper";
    static constexpr const char* kUnityAdsWrapper = "com/zuvoworks/library/UnityAdsWrapper";
    // Our own class: the game's entry points and the open-address operation.
    static constexpr const char* kGameClass = "com/zuvoworks/library/TarvoKlinik";

    // Looks the classes up with env's class loader (that of the Java code calling in): later
    // calls may come on a thread whose loader would not find them.
    JavaHost(JavaVM* vm, JNIEnv* env);
    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    // The tk_host table whose calls land here.
    tk_host table();

private:
    enum Class { Creative, Firebase, AdMob, Unity, Game, kClassCount };

    // The environment of the calling thread; null on a thread the JVM does not know.
    JNIEnv* env() const;
    // Calls invoke(env, class, method) for a static method, or gives none; clears any exception.
    template <class R, class Invoke>
    R callStatic(Class cls, const char* method, const char* signature, R none, Invoke invoke);

    int intCall(Class cls, const char* method);
    bool boolCall(Class cls, const char* method);
    void voidCall(Class cls, const char* method, const char* arg1 = nullptr, const char* arg2 = nullptr);
    std::string textCall(Class cls, const char* method);

    JavaVM* vm_;
    std::array<jclass, kClassCount> classes_{};
    std::string packageName_;  // kept for the C side until the next call
};

// A Java string from UTF-8 (malformed bytes become U+FFFD); null when the JVM refuses.
jstring toJava(JNIEnv* env, const std::string& utf8);
// UTF-8 of a Java string ("" for null).
std::string fromJava(JNIEnv* env, jstring text);

}  // namespace host::jni
