// The browser starts no programs. Emscripten's C library declares posix_spawnp but leaves it
// out; the printer destinations that start a spooler program are never chosen on the page,
// and here they would fail as a program that cannot be started does.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
  return ENOSYS;
}
