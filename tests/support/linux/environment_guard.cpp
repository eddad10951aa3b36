// Loaded into the game ahead of the C library (LD_PRELOAD): every change to the process environment
// (setenv, unsetenv, putenv, clearenv, and GLib's g_setenv and g_unsetenv, which call them) made
// while the process has more than one thread ends it at once with a message naming the change. Such a
// change may move the environment's array and free the old one while another thread is inside
// getenv, a crash that comes only once in a hundred starts; here it comes every time.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The process's thread count from /proc/self/stat (its 20th field), read with plain system calls:
// nothing here may allocate or read the environment.
long thread_count() {
    const int fd = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[1024];
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0) return -1;
    text[length] = '\0';
    // The program's name, in parentheses, may itself hold spaces: fields are counted after it.
    const char* at = std::strrchr(text, ')');
    if (!at) return -1;
    int field = 2;
    for (; *at && field < 20; ++at)
        if (*at == ' ') ++field;
    return std::strtol(at, nullptr, 10);
}

void say(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void refuse_unless_alone(const char* call, const char* name) {
    // Where the count cannot be read, nothing is known and nothing is refused.
    if (thread_count() <= 1) return;
    say("environment_guard: ");
    say(call);
    say("(");
    say(name ? name : "");
    say(") called while the process has more than one thread\n");
    std::abort();
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
    refuse_unless_alone("setenv", name);
    static const auto real = next<int (*)(const char*, const char*, int)>("setenv");
    return real(name, value, overwrite);
}

int unsetenv(const char* name) {
    refuse_unless_alone("unsetenv", name);
    static const auto real = next<int (*)(const char*)>("unsetenv");
    return real(name);
}

int putenv(char* assignment) {
    refuse_unless_alone("putenv", assignment);
    static const auto real = next<int (*)(char*)>("putenv");
    return real(assignment);
}

int clearenv() {
    refuse_unless_alone("clearenv", nullptr);
    static const auto real = next<int (*)()>("clearenv");
    return real();
}

}  // extern "C"
