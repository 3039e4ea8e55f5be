// A page starts no programs: the desktop bridge's launcher (never reached here, the web bridge opens
// tabs instead) finds posix_spawnp failing as on a system without it.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
