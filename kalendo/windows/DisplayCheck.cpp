#include "DisplayCheck.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace kalendo {

namespace {

// Connects to the X server of DISPLAY through the X client library Qt's own X11 platform uses;
// loaded at run time, so the library does not depend on it where Wayland alone is used.
bool x11Reachable() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return false;
    }
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) {
        return false;
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool reachable = false;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(display, nullptr);
        reachable = connection != nullptr && hasError(connection) == 0;
        if (connection != nullptr) {
            disconnect(connection);
        }
    }
    dlclose(xcb);
    return reachable;
}

bool waylandReachable() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::string path = name != nullptr && *name != '\0' ? name : "wayland-0";
    if (path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool reachable =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return reachable;
}

// One entry of the platform list ("xcb", "offscreen:size=...", "wayland-egl").
bool platformReachable(std::string_view platform) {
    platform = platform.substr(0, platform.find(':'));
    if (platform.empty() || platform == "xcb") {
        return x11Reachable();
    }
    if (platform.starts_with("wayland")) {
        return waylandReachable();
    }
    // offscreen, minimal, vnc, linuxfb, eglfs: no display server needed.
    return true;
}

}  // namespace

bool displayAvailable() {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    if (named == nullptr || *named == '\0') {
        // Qt's default is X11, with Wayland tried first in a Wayland session.
        const char* session = std::getenv("XDG_SESSION_TYPE");
        const bool wayland = session != nullptr && std::string_view(session) == "wayland";
        return x11Reachable() || (wayland && waylandReachable());
    }
    // Qt tries the entries of a ";" list in turn.
    std::string_view list(named);
    while (true) {
        const std::size_t end = list.find(';');
        if (platformReachable(list.substr(0, end))) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        list.remove_prefix(end + 1);
    }
}

}  // namespace kalendo
