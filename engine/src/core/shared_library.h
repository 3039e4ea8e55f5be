// A shared library opened with dlopen when it is first needed, for what only some runs use (the
// mixer, the JPEG decoder, libcurl): the program's start does not load it, nor the libraries it
// brings. A library or function that is missing is logged with what the run does without it.
#pragma once

#include <string>

namespace lantern {

class SharedLibrary {
public:
    // Opens soname (every symbol bound now, none shared with later libraries). withoutIt ends the
    // log line of a failure: what the run does instead ("no sound").
    SharedLibrary(const char* soname, const char* tag, std::string withoutIt);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }

    // The function called name, or false (logged) when the library has none.
    template <typename F>
    bool find(const char* name, F& into) const {
        into = reinterpret_cast<F>(symbol(name));
        return into != nullptr;
    }

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;  // never closed: the libraries keep global state for the process
    const char* soname_;
    const char* tag_;
    std::string withoutIt_;
};

}  // namespace lantern
