// Drops files on an X window as a Linux file manager does, over the XDND protocol: it offers the
// files as a text/uri-list selection, moves over the window, drops and waits until the window is
// done with them. Wine turns such a drop into the WM_DROPFILES that Windows programs get from the
// shell, in the program's own thread.
//
// Usage: xdnd_drop REQUEST_FILE
// The request holds the X window's id on its first line, the file that gets the outcome on its
// second, then one absolute path per line. The outcome is written whole (a rename): "taken",
// "refused" when the window turned the drop down, or "failed: WHY".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The protocol version Wine speaks.
constexpr long kXdndVersion = 5;
constexpr auto kReplyDeadline = std::chrono::seconds(20);

struct Request {
    Window target = 0;
    std::string outcomeFile;
    std::vector<std::string> paths;
};

std::optional<Request> ReadRequest(const char* file) {
    std::ifstream in(file);
    Request request;
    std::string window;
    if (!std::getline(in, window) || !std::getline(in, request.outcomeFile)) {
        return std::nullopt;
    }
    request.target = std::stoul(window);
    for (std::string path; std::getline(in, path);) {
        request.paths.push_back(path);
    }
    return request;
}

// A file URI as file managers write them: every byte outside the unreserved set and '/' is
// percent-encoded, which Wine decodes.
std::string FileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                           c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// The list's lines end in CR LF, as the type's definition asks and Wine insists.
std::string UriList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths) {
        list += FileUri(path) + "\r\n";
    }
    return list;
}

class DropSource {
  public:
    DropSource(Display* display, Window target, std::string uriList)
        : display_(display),
          target_(target),
          uriList_(std::move(uriList)),
          source_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {}
    DropSource(const DropSource&) = delete;
    DropSource& operator=(const DropSource&) = delete;
    ~DropSource() { XDestroyWindow(display_, source_); }

    // Enters the window, moves over its middle and drops: the outcome's text.
    std::string Drop() {
        XSetSelectionOwner(display_, Atom("XdndSelection"), source_, CurrentTime);
        Send("XdndEnter", {static_cast<long>(source_), kXdndVersion << 24,
                           static_cast<long>(Atom("text/uri-list")), 0, 0});
        Send("XdndPosition", {static_cast<long>(source_), 0, PackedMiddle(), CurrentTime,
                              static_cast<long>(Atom("XdndActionCopy"))});
        const std::optional<XClientMessageEvent> status = AwaitMessage("XdndStatus");
        if (!status) {
            return "failed: the window did not answer the move over it";
        }
        if ((status->data.l[1] & 1) == 0) {
            Send("XdndLeave", {static_cast<long>(source_), 0, 0, 0, 0});
            XSync(display_, False);
            return "refused";
        }
        Send("XdndDrop", {static_cast<long>(source_), 0, CurrentTime, 0, 0});
        if (!AwaitMessage("XdndFinished")) {
            return "failed: the window did not finish the drop";
        }
        return "taken";
    }

  private:
    ::Atom Atom(const char* name) const { return XInternAtom(display_, name, False); }

    // The middle of the target in root coordinates, packed as XdndPosition carries it.
    long PackedMiddle() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, target_, &attributes);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, target_, DefaultRootWindow(display_), attributes.width / 2,
                              attributes.height / 2, &x, &y, &child);
        return (static_cast<long>(x) << 16) | (y & 0xFFFF);
    }

    void Send(const char* type, const std::vector<long>& data) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display_;
        event.xclient.window = target_;
        event.xclient.message_type = Atom(type);
        event.xclient.format = 32;
        for (std::size_t i = 0; i < data.size(); ++i) {
            event.xclient.data.l[i] = data[i];
        }
        XSendEvent(display_, target_, False, NoEventMask, &event);
        XFlush(display_);
    }

    // Serves requests for the selection until the window sends a message of this type to the
    // source, or the deadline passes: Wine reads the files as soon as the drop enters.
    std::optional<XClientMessageEvent> AwaitMessage(const char* type) {
        const auto deadline = std::chrono::steady_clock::now() + kReplyDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            if (XPending(display_) == 0) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 50);
                continue;
            }
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest) {
                AnswerSelectionRequest(event.xselectionrequest);
            } else if (event.type == ClientMessage && event.xclient.message_type == Atom(type)) {
                return event.xclient;
            }
        }
        return std::nullopt;
    }

    void AnswerSelectionRequest(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        if (request.target == Atom("text/uri-list") && request.property != None) {
            XChangeProperty(display_, request.requestor, request.property, request.target, 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uriList_.data()),
                            static_cast<int>(uriList_.size()));
            reply.property = request.property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
    }

    Display* display_;
    Window target_;
    std::string uriList_;
    Window source_;
};

void WriteOutcome(const std::string& file, const std::string& outcome) {
    const std::string partial = file + ".partial";
    std::ofstream(partial) << outcome;
    std::rename(partial.c_str(), file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Request> request = argc == 2 ? ReadRequest(argv[1]) : std::nullopt;
    if (!request) {
        std::fprintf(stderr, "usage: xdnd_drop REQUEST_FILE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        WriteOutcome(request->outcomeFile, "failed: no X display");
        return 1;
    }
    std::string outcome;
    {
        DropSource source(display, request->target, UriList(request->paths));
        outcome = source.Drop();
    }
    XCloseDisplay(display);
    WriteOutcome(request->outcomeFile, outcome);
    return outcome == "taken" || outcome == "refused" ? 0 : 1;
}
