// dlopen and dlsym with the log lines.
#include "core/shared_library.h"

#include <dlfcn.h>

#include <utility>

#include "lantern/log.h"

namespace lantern {

// Loads a library at construction and looks up its functions by name later. soname and tag are
// kept as bare pointers, so they must outlive the object.
SharedLibrary::SharedLibrary(const char* soname, const char* tag, std::string withoutIt)
    : soname_(soname), tag_(tag), withoutIt_(std::move(withoutIt)) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        logLine(tag_, std::string("cannot load ") + soname_ + " (" + (why ? why : "?") + "): " + withoutIt_);
    }
}

void* SharedLibrary::symbol(const char* name) const {
    // The constructor already logged the failed load, so lookups add no further lines.
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) logLine(tag_, std::string(soname_) + " has no " + name + ": " + withoutIt_);
    return found;
}

}  // namespace lantern
