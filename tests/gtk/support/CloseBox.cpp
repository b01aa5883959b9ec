// The close box of the window worked: the request a window manager sends when a
// person clicks it (WM_DELETE_WINDOW), sent through the X server. The X library is
// loaded at run time, as the tests link nothing of X themselves.
#include "DesktopGallery.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

struct XLibrary {
    void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    template <class Function> Function* Get(const char* name) const {
        return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
    }
    ~XLibrary() {
        if (handle) dlclose(handle);
    }
};

} // namespace

void DesktopGallery::CloseBox() {
    const XLibrary x;
    auto* open = x.Get<decltype(XOpenDisplay)>("XOpenDisplay");
    auto* atom = x.Get<decltype(XInternAtom)>("XInternAtom");
    auto* send = x.Get<decltype(XSendEvent)>("XSendEvent");
    auto* sync = x.Get<decltype(XSync)>("XSync");
    auto* close = x.Get<decltype(XCloseDisplay)>("XCloseDisplay");
    ASSERT_TRUE(open && atom && send && sync && close) << "libX11.so.6 could not be loaded";
    Display* display = open(_server.Display().c_str());
    ASSERT_NE(display, nullptr) << _server.Display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(_top);
    event.xclient.message_type = atom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    send(display, event.xclient.window, False, NoEventMask, &event);
    sync(display, False);
    close(display);
}
