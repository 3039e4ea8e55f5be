// Host calls into Java by class path, method name and signature.
#include "java_host.h"

#include <vector>

#include "lantern/log.h"

namespace host::jni {
namespace {

// Turns each entry of a tk_host table into a static Java call and the result back into a plain C++
// value. The constructor resolves the classes into global references. A later call goes from a
// table lambda through a typed helper, or directly for open_url, to callStatic, which finds the
// method by name and signature, runs it inside a local frame and clears exceptions. toJava and
// fromJava convert the strings on the way. The JavaHost must stay alive as long as the table is
// used, since the table carries its address.
constexpr const char* kTag = "jni";
constexpr jint kLocalRefs = 8;
// Indexed by the Class enum, so the order must match it: Creative, Firebase, AdMob, Unity, Game.
constexpr const char* kClassPaths[] = {JavaHost::kCreativeWrapper, JavaHost::kFirebaseWrapper, JavaHost::kAdMobWrapper,
                                       JavaHost::kUnityAdsWrapper, JavaHost::kGameClass};

// True (and the exception cleared, with a log line) when the last call threw.
bool threw(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    lantern::logLine(kTag, std::string(what) + ": a Java exception, cleared");
    return true;
}

JavaHost* self(void* user) { return static_cast<JavaHost*>(user); }

// Decodes one UTF-8 sequence at text[i]; U+FFFD (advancing one byte) when it is malformed.
char32_t nextCodePoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For the bytes C3 A9 the length is 2 and the mask
    // 1F, leaving 3; the loop then forms (3 << 6) | 0x29, which is U+00E9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes to
    // 0, below 0x80, and ends as two U+FFFD, one for each byte.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

}  // namespace

jstring toJava(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x10000) {
            units.push_back(static_cast<jchar>(cp));
        } else {
            // Surrogate pair: U+1F600 minus 0x10000 is 0xF600, whose top ten bits give D83D and
            // low ten bits DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    // NewString takes UTF-16; NewStringUTF would expect modified UTF-8, which encodes characters
    // above U+FFFF differently.
    jstring text = env->NewString(units.data(), static_cast<jsize>(units.size()));
    return threw(env, "NewString") ? nullptr : text;
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        threw(env, "GetStringUTFChars");
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

JavaHost::JavaHost(JavaVM* vm, JNIEnv* env) : vm_(vm) {
    for (int i = 0; i < kClassCount; ++i) {
        jclass local = env->FindClass(kClassPaths[i]);
        if (!local) {
            // A failed FindClass leaves an exception pending, which must go before the next
            // lookup. The slot stays null, and callStatic answers none for it.
            env->ExceptionClear();
            lantern::logLine(kTag, std::string("no host class ") + kClassPaths[i] + ": its calls get no answer");
            continue;
        }
        // Local references end with the native call and belong to one thread; the global one
        // serves later calls from other threads.
        classes_[size_t(i)] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
}

JavaHost::~JavaHost() {
    JNIEnv* e = env();
    if (!e) return;  // a thread the JVM does not know: the references stay (the JVM frees them at exit)
    for (jclass c : classes_) {
        if (c) e->DeleteGlobalRef(c);
    }
}

JNIEnv* JavaHost::env() const {
    JNIEnv* e = nullptr;
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return e;
}

template <class R, class Invoke>
R JavaHost::callStatic(Class cls, const char* method, const char* signature, R none, Invoke invoke) {
    jclass c = classes_[size_t(cls)];
    JNIEnv* e = c ? env() : nullptr;
    if (!e) return none;
    if (e->PushLocalFrame(kLocalRefs) != JNI_OK) {
        threw(e, method);
        return none;
    }
    R result = none;
    if (jmethodID id = e->GetStaticMethodID(c, method, signature)) {
        result = invoke(e, c, id);
        // After a throw the returned value means nothing, so none takes its place.
        if (threw(e, method)) result = none;
    } else {
        e->ExceptionClear();
        lantern::logLine(kTag, std::string("no host method ") + kClassPaths[cls] + "." + method + signature);
    }
    // Frees the local references made in invoke, so R must be a plain value and never a jstring.
    e->PopLocalFrame(nullptr);
    return result;
}

int JavaHost::intCall(Class cls, const char* method) {
    return callStatic(cls, method, "()I", 0,
                      [](JNIEnv* e, jclass c, jmethodID id) { return int(e->CallStaticIntMethod(c, id)); });
}

bool JavaHost::boolCall(Class cls, const char* method) {
    return callStatic(cls, method, "()Z", false,
                      [](JNIEnv* e, jclass c, jmethodID id) { return e->CallStaticBooleanMethod(c, id) == JNI_TRUE; });
}

void JavaHost::voidCall(Class cls, const char* method, const char* arg1, const char* arg2) {
    // A null argument shortens the signature and so selects another Java overload.
    const char* signature = arg2 ? "(Ljava/lang/String;Ljava/lang/String;)V" : arg1 ? "(Ljava/lang/String;)V" : "()V";
    callStatic(cls, method, signature, false, [&](JNIEnv* e, jclass c, jmethodID id) {
        jstring a = arg1 ? toJava(e, arg1) : nullptr;
        jstring b = arg2 ? toJava(e, arg2) : nullptr;
        // toJava has already cleared its exception; the Java method is then not called. The bool
        // merely gives callStatic a result type.
        if ((arg1 && !a) || (arg2 && !b)) return false;
        if (arg2) e->CallStaticVoidMethod(c, id, a, b);
        else if (arg1) e->CallStaticVoidMethod(c, id, a);
        else e->CallStaticVoidMethod(c, id);
        return true;
    });
}

std::string JavaHost::textCall(Class cls, const char* method) {
    return callStatic(cls, method, "()Ljava/lang/String;", std::string(), [](JNIEnv* e, jclass c, jmethodID id) {
        auto text = static_cast<jstring>(e->CallStaticObjectMethod(c, id));
        // fromJava must not run with an exception pending; it is left for threw in callStatic to
        // clear and log.
        return e->ExceptionCheck() ? std::string() : fromJava(e, text);
    });
}

tk_host JavaHost::table() {
    tk_host t{};
    // The lambdas below capture nothing, so they convert to C function pointers; the object comes
    // back to them through user.
    t.user = this;
    t.device_capability_code = [](void* u) { return self(u)->intCall(Creative, "getDeviceCapabilityCode"); };
    t.package_name = [](void* u) -> const char* {
        JavaHost* h = self(u);
        // Stored in the member because the caller gets a bare pointer, which holds until the next
        // call overwrites the string.
        h->packageName_ = h->textCall(Creative, "getPackageName");
        return h->packageName_.c_str();
    };
    t.has_internet_access = [](void* u) { return int(self(u)->boolCall(Creative, "hasInternetAccess")); };
    t.is_tablet = [](void* u) { return int(self(u)->boolCall(Creative, "isTablet")); };
    t.show_rate = [](void* u) { self(u)->voidCall(Creative, "showRate"); };
    t.show_mail = [](void* u) { self(u)->voidCall(Creative, "showMail"); };
    t.open_other_app = [](void* u, const char* id) { self(u)->voidCall(Creative, "openOtherApp", id); };
    t.open_url = [](void* u, const char* address) {
        JavaHost* h = self(u);
        return int(
            h->callStatic(Game, "openUrl", "(Ljava/lang/String;)Z", false, [&](JNIEnv* e, jclass c, jmethodID id) {
                jstring a = toJava(e, address);
                return a && e->CallStaticBooleanMethod(c, id, a) == JNI_TRUE;
            }));
    };
    t.log_screen = [](void* u, const char* name) { self(u)->voidCall(Firebase, "logScreen", name); };
    t.log_event = [](void* u, const char* a, const char* b) { self(u)->voidCall(Firebase, "logEvent", a, b); };
    t.is_rewarded_video_loaded = [](void* u, int provider) {
        return int(self(u)->boolCall(provider == 0 ? AdMob : Unity, "isRewardedVideoLoaded"));
    };
    t.show_rewarded_video = [](void* u, int provider) {
        self(u)->voidCall(provider == 0 ? AdMob : Unity, "showRewardedVideo");
    };
    return t;
}

}  // namespace host::jni
