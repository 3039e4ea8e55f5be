// The library's Java entry points: the game's own class com.zuvoworks.library.TarvoKlinik
// (create, the input, frames, pixels, destroy) and the video wrappers' call-backs. One game at a
// time; the call-backs reach the game that runs, from whatever thread the host uses.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "java_host.h"
#include "lantern/log.h"
#include "tarvo_klinik.h"

namespace {

using host::jni::JavaHost;

// Bridges Java's native methods to the C interface. Java keeps the game as a jlong and passes it
// back with each call, so most entry points just convert their arguments and forward them. create
// and destroy also maintain gGame and gHost, since the video call-backs carry no handle and must
// find the running game themselves. Order matters at both ends: a JavaHost is released only after
// the game that calls it has ended, and gMutex is not held while a game starts or ends.
JavaVM* gVm = nullptr;
// Guards the running game for the call-backs, which may come from other threads.
std::mutex gMutex;
tk_game* gGame = nullptr;
std::unique_ptr<JavaHost> gHost;  // the running game's host; outlives it

// A jlong of 0 becomes a null handle, for which the tk_ functions do nothing or answer 0.
tk_game* handle(jlong game) { return reinterpret_cast<tk_game*>(static_cast<intptr_t>(game)); }

void throwState(JNIEnv* env, const std::string& why) {
    // Only marks the exception: Java sees it once the native method returns. If the class is not
    // found, the lookup's own exception stays pending instead.
    if (jclass c = env->FindClass("java/lang/IllegalStateException")) env->ThrowNew(c, why.c_str());
}

void videoAnswer(bool success) {
    // Held through the forwarding call: destroy clears gGame under this mutex before it frees the
    // handle, so the pointer stays valid here. gLiveMutex is taken inside it, in that order.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gGame) {
        lantern::logLine("jni", "video answer with no game running: ignored");
        return;
    }
    if (success) tk_video_success(gGame);
    else tk_video_canceled(gGame);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // Runs when the library is loaded, before its native methods are called, so create can rely on
    // gVm.
    gVm = vm;
    return JNI_VERSION_1_6;
}

JNIEXPORT jlong JNICALL Java_com_zuvoworks_library_TarvoKlinik_create(JNIEnv* env, jclass, jstring dataDir,
                                                                      jstring assetsDir, jint width, jint height,
                                                                      jint seed, jstring promoServer) {
    // These strings must live until tk_create returns, because config holds just their c_str
    // pointers.
    const std::string data = host::jni::fromJava(env, dataDir);
    const std::string assets = host::jni::fromJava(env, assetsDir);
    const std::string promo = host::jni::fromJava(env, promoServer);
    auto javaHost = std::make_unique<JavaHost>(gVm, env);
    const tk_host table = javaHost->table();
    tk_config config{};
    config.data_dir = data.c_str();
    config.assets_dir = assets.c_str();
    config.screen_width = width;
    config.screen_height = height;
    config.seed = static_cast<unsigned>(seed);
    config.promo_server = promo.c_str();
    config.host = &table;
    char error[512];
    // Runs without gMutex: the launch may call into Java, and a video call-back on this same
    // thread would then lock the mutex twice.
    tk_game* game = tk_create(&config, error, sizeof error);  // ends the game that ran before
    std::unique_ptr<JavaHost> previous;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // The old host goes whether or not the new game started, since tk_create has ended its
        // game either way. On failure gGame becomes null and javaHost dies with this function.
        previous = std::move(gHost);
        gGame = game;
        if (game) gHost = std::move(javaHost);
    }
    previous.reset();
    // With the exception pending, Java never sees the 0 returned below.
    if (!game) throwState(env, error);
    return static_cast<jlong>(reinterpret_cast<intptr_t>(game));
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_destroy(JNIEnv*, jclass, jlong game) {
    std::unique_ptr<JavaHost> ending;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // A handle that was replaced earlier no longer matches, so destroying it late leaves the
        // running game and its host alone.
        if (gGame == handle(game)) {
            gGame = nullptr;
            ending = std::move(gHost);
        }
    }
    tk_destroy(handle(game));
    ending.reset();  // after the game that asked it
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_setScreenSize(JNIEnv*, jclass, jlong game, jint width,
                                                                            jint height) {
    tk_set_screen_size(handle(game), width, height);
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_touch(JNIEnv*, jclass, jlong game, jint phase, jfloat x,
                                                                    jfloat y) {
    tk_touch(handle(game), phase, x, y);
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_key(JNIEnv*, jclass, jlong game, jint code,
                                                                  jboolean down) {
    tk_key(handle(game), code, down == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_accelerometer(JNIEnv*, jclass, jlong game, jdouble x,
                                                                            jdouble y, jdouble z) {
    tk_accelerometer(handle(game), x, y, z);
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_enterBackground(JNIEnv*, jclass, jlong game) {
    tk_enter_background(handle(game));
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_enterForeground(JNIEnv*, jclass, jlong game) {
    tk_enter_foreground(handle(game));
}

JNIEXPORT void JNICALL Java_com_zuvoworks_library_TarvoKlinik_frame(JNIEnv*, jclass, jlong game, jfloat dt) {
    tk_frame(handle(game), dt);
}

// Into argb (width * height ints, 0xAARRGGBB, top row first), as a Java picture holds them.
JNIEXPORT jboolean JNICALL Java_com_zuvoworks_library_TarvoKlinik_draw(JNIEnv* env, jclass, jlong game, jintArray argb,
                                                                       jint width, jint height) {
    // Widening to jlong keeps the product exact: 65536 x 65536 does not fit a jint, but here it
    // compares as larger than the array.
    if (!argb || width <= 0 || height <= 0 || env->GetArrayLength(argb) < jlong(width) * height) return JNI_FALSE;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> rgba(count * 4);
    if (!tk_draw(handle(game), rgba.data(), width, height, width * 4)) return JNI_FALSE;
    std::vector<jint> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Reorders the bytes r g b a into one int: 11 22 33 FF becomes 0xFF112233. The unsigned
        // casts keep the shift of alpha into the top bit well defined.
        pixels[i] = jint(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]));
    }
    env->SetIntArrayRegion(argb, 0, jsize(count), pixels.data());
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_zuvoworks_library_TarvoKlinik_exitRequested(JNIEnv*, jclass, jlong game) {
    return tk_exit_requested(handle(game)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_zuvoworks_library_TarvoKlinik_sceneName(JNIEnv* env, jclass, jlong game) {
    // The first call, with no buffer, returns the full length; the second fills exactly that many
    // bytes. Both run on the game's thread, so no frame can change the scene in between.
    std::string name(tk_scene_name(handle(game), nullptr, 0), '\0');
    tk_scene_name(handle(game), name.data(), name.size());
    return host::jni::toJava(env, name);
}

JNIEXPORT jint JNICALL Java_com_zuvoworks_library_TarvoKlinik_savedInt(JNIEnv* env, jclass, jlong game, jstring key) {
    return tk_saved_int(handle(game), host::jni::fromJava(env, key).c_str());
}

// The rewarded-video wrappers' call-backs, alike for every provider.
#define TK_VIDEO_CALLBACKS(wrapper)                                                                  \
    JNIEXPORT void JNICALL Java_com_zuvoworks_library_##wrapper##_onVideoSuccess(JNIEnv*, jclass) {  \
        videoAnswer(true);                                                                           \
    }                                                                                                \
    JNIEXPORT void JNICALL Java_com_zuvoworks_library_##wrapper##_onVideoCanceled(JNIEnv*, jclass) { \
        videoAnswer(false);                                                                          \
    }

// Each use exports two functions that JNI finds by name, such as
// Java_com_zuvoworks_library_UnityAdsWrapper_onVideoSuccess. Which provider answered is not passed
// on.
TK_VIDEO_CALLBACKS(AdMobRewardedVideoWrapper)
TK_VIDEO_CALLBACKS(VmaxRewardedVideoWrapper)
TK_VIDEO_CALLBACKS(UnityAdsWrapper)

#undef TK_VIDEO_CALLBACKS

}  // extern "C"
