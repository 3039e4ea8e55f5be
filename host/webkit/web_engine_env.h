// What the web engine's helpers (GTK's settings, GStreamer's registry, Mesa's shader cache) would
// otherwise write under the home folder: the plug-in points them at the game's data folder
// ("webkit/", which --reset-progress removes) or into memory, through environment variables it sets
// only where the user set none, and names them in kWebEngineSetVariable so that a program the game
// starts (the browser) gets the user's environment back.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace host {

inline constexpr const char* kWebEngineFolder = "webkit";
inline constexpr const char* kWebEngineSetVariable = "TARVO_WEB_ENGINE_SET";

// folder: the data folder's "webkit/" (with its slash), made here (the helpers make only their own
// folder in it).
inline void setWebEngineEnvironment(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::pair<const char*, std::string> wanted[] = {
        {"GSETTINGS_BACKEND", "memory"},
        {"GST_REGISTRY", folder + "gstreamer-registry.bin"},
        {"MESA_SHADER_CACHE_DIR", folder + "mesa_shader_cache"},
    };
    std::string set;
    for (const auto& [name, value] : wanted) {
        if (std::getenv(name)) continue;
        setenv(name, value.c_str(), 1);
        set += std::string(set.empty() ? "" : ":") + name;
    }
    setenv(kWebEngineSetVariable, set.c_str(), 1);
}

// The environment ("NAME=value" strings) without what setWebEngineEnvironment added.
inline std::vector<std::string> environmentWithoutWebEngine(char** env) {
    const char* setList = std::getenv(kWebEngineSetVariable);
    const std::string added = ":" + std::string(setList ? setList : "") + ":" + kWebEngineSetVariable + ":";
    std::vector<std::string> kept;
    for (char** e = env; e && *e; ++e) {
        const std::string entry = *e;
        if (added.find(":" + entry.substr(0, entry.find('=')) + ":") == std::string::npos) kept.push_back(entry);
    }
    return kept;
}

}  // namespace host
