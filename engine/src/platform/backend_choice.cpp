// The window backend rule: Software where OpenGL would be emulated on the CPU, decided before any
// GL context exists (creating one maps the emulator's code, which stays resident).
#include "platform/backend_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace lantern::platform {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Mesa reads the variable as a boolean: "0", "false", "no" (any case) or empty are off.
bool softwareGlAsked(const std::string& value) {
    const std::string v = lower(value);
    return !v.empty() && v != "0" && v != "false" && v != "no";
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

BackendChoice chooseBackend(WindowBackend asked, const BackendFacts& facts) {
    if (asked == WindowBackend::Software) return {WindowBackend::Software, "asked for"};
    if (asked == WindowBackend::Accelerated) return {WindowBackend::Accelerated, "asked for"};
    const std::string driver = lower(facts.renderDriver);
    if (driver == "software") return {WindowBackend::Software, "SDL_RENDER_DRIVER=software"};
    if (!driver.empty()) return {WindowBackend::Accelerated, "SDL_RENDER_DRIVER=" + facts.renderDriver};
    if (!facts.linuxDesktop) return {WindowBackend::Accelerated, "the system's GPU driver"};
    if (softwareGlAsked(facts.libglAlwaysSoftware)) {
        return {WindowBackend::Software, "LIBGL_ALWAYS_SOFTWARE=" + facts.libglAlwaysSoftware + " (GL emulated)"};
    }
    if (!facts.gpuDevice) return {WindowBackend::Software, "no GPU device (GL would be emulated)"};
    return {WindowBackend::Accelerated, "a GPU device"};
}

BackendFacts readBackendFacts(const std::string& devRoot) {
    BackendFacts facts;
#if defined(__linux__) && !defined(__ANDROID__)
    facts.linuxDesktop = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    facts.gpuDevice = fs::exists(fs::path(devRoot) / "nvidiactl", ec);
    for (fs::directory_iterator it(fs::path(devRoot) / "dri", ec), end; !ec && !facts.gpuDevice && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        facts.gpuDevice = name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0;
    }
#else
    (void)devRoot;
#endif
    facts.libglAlwaysSoftware = env("LIBGL_ALWAYS_SOFTWARE");
    facts.renderDriver = env("SDL_RENDER_DRIVER");
    return facts;
}

}  // namespace lantern::platform
