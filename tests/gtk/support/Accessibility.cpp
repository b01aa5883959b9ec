/*
 * Reads what an application tells assistive technology, by running gdbus and cutting values out of
 * its printed replies. The constructor starts a private session bus and asks it for the
 * accessibility bus, whose address all later calls use. Tree walks the last registered application
 * and remembers its bus name; Text and Extents send their calls to that name, so they need a Tree
 * call first and nodes that came from it. A failed call prints nothing, which the parsing turns
 * into empty strings and zeros.
 */
#include "Accessibility.h"

#include "DesktopGallery.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What gdbus prints between the first `open` from `from` on and the `close` after it.
std::string between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    // Returns an empty string when either mark is missing. The search for the end starts behind
    // the opening mark, because the marks can share characters: in ('list item',) the quote of the
    // opening mark would otherwise end the text at once.
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) return "";
    const std::size_t end = text.find(close, start + open.size());
    return end == std::string::npos ? "" : text.substr(start + open.size(), end - start - open.size());
}

// The number that ends `text` ("uint32 1234": gdbus prints the type first).
unsigned numberIn(const std::string& text) {
    // Works from the end, so "uint32 1234" gives 1234 and not the 32 of the type. Text without
    // digits gives 0.
    const std::size_t last = text.find_last_of("0123456789");
    if (last == std::string::npos) return 0;
    const std::size_t first = text.find_last_not_of("0123456789", last);
    return static_cast<unsigned>(std::stoul(text.substr(first == std::string::npos ? 0 : first + 1)));
}

// AT-SPI's state bits (the first word of GetState).
constexpr unsigned expandableBit = 1u << 9, expandedBit = 1u << 10, focusableBit = 1u << 11,
                   focusedBit = 1u << 12, selectedBit = 1u << 23;

} // namespace

// The session bus must be up first, since the address of the accessibility bus is asked over it.
// The address is quoted for the shell because it can hold characters such as semicolons.
AccessibilityBus::AccessibilityBus() {
    _pid = StartServer({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, _session,
                       [this] { setenv("XDG_RUNTIME_DIR", _runtime.Path().c_str(), 1); });
    EXPECT_FALSE(_session.empty()) << "dbus-daemon did not start (scripts/deps.sh installs it)";
    _accessibility = between(CaptureOutput("DBUS_SESSION_BUS_ADDRESS='" + _session +
                                           "' gdbus call --session --dest org.a11y.Bus --object-path "
                                           "/org/a11y/bus --method org.a11y.Bus.GetAddress 2>/dev/null"),
                             "('", "'");
    EXPECT_FALSE(_accessibility.empty()) << "no accessibility bus (scripts/deps.sh installs at-spi2-core)";
}

AccessibilityBus::~AccessibilityBus() {
    // Without a started server there is nothing to end, and kill with 0 or -1 would signal the
    // whole process group or every process it may reach.
    if (_pid <= 0) return;
    kill(_pid, SIGTERM); // the accessibility bus ends with it
    // Reaps the ended daemon, so that no zombie stays behind.
    waitpid(_pid, nullptr, 0);
}

// The shell splits the method at its blanks, which is how callers pass arguments after its name.
// Errors are discarded, so a failed call shows only as empty output.
std::string AccessibilityBus::Call(const std::string& destination, const std::string& path,
                                   const std::string& method) const {
    return CaptureOutput("gdbus call --address '" + _accessibility + "' --dest " + destination +
                         " --object-path " + path + " --method " + method + " 2>/dev/null");
}

// Adds a node before its children, depth first, so the list reads from top to bottom and the
// depths alone give the nesting.
void AccessibilityBus::Walk(const std::string& application, const std::string& path, int depth,
                            std::vector<AccessibleNode>& nodes) const {
    const auto property = [&](const char* name) {
        return Call(application, path,
                    std::string("org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible ") + name);
    };
    AccessibleNode node;
    node.depth = depth;
    node.path = path;
    node.role = between(Call(application, path, "org.a11y.atspi.Accessible.GetRoleName"), "('", "'");
    const std::string name = property("Name"); // (<'the name'>,)
    // For (<'OK'>,) the marks are at 1 and 5, which leaves 5 - 1 - 2 = 2 characters from position
    // 3. Searching the end from the right keeps a name that holds the closing mark itself whole.
    const std::size_t nameStart = name.find("<'"), nameEnd = name.rfind("'>");
    if (nameStart != std::string::npos && nameEnd != std::string::npos && nameEnd > nameStart)
        node.name = name.substr(nameStart + 2, nameEnd - nameStart - 2);
    // ([uint32 bits, more bits],)
    const unsigned bits =
        numberIn(between(Call(application, path, "org.a11y.atspi.Accessible.GetState"), "[", ","));
    // Each state is one bit: 2560 is 2048 + 512, a focusable and expandable node that is not
    // expanded.
    node.focusable = bits & focusableBit;
    node.selected = bits & selectedBit;
    node.expandable = bits & expandableBit;
    node.expanded = bits & expandedBit;
    node.focused = bits & focusedBit;
    nodes.push_back(node);
    if (node.role == "list item") return; // read as one: what it holds only draws it
    const unsigned count = numberIn(between(property("ChildCount"), "<", ">"));
    for (unsigned child = 0; child < count; ++child) {
        // The reply names a bus and an object path; only the path is used, and the walk stays with
        // the same application. A child without a path is passed over.
        const std::string at = between(
            Call(application, path, "org.a11y.atspi.Accessible.GetChildAtIndex " + std::to_string(child)),
            "objectpath '", "'");
        if (!at.empty()) Walk(application, at, depth + 1, nodes);
    }
}

std::vector<AccessibleNode> AccessibilityBus::Tree() const {
    std::vector<AccessibleNode> nodes;
    const std::string root = "/org/a11y/atspi/accessible/root";
    const std::string registered =
        Call("org.a11y.atspi.Registry", root, "org.a11y.atspi.Accessible.GetChildren");
    std::string application; // the last registered
    // Unique bus names begin with a colon, which marks each entry of the reply. Each match
    // overwrites the one before, and the step past it keeps the search from finding it again.
    for (std::size_t at = 0; (at = registered.find("(':", at)) != std::string::npos; ++at)
        application = between(registered, "('", "'", at);
    if (!application.empty()) Walk(application, root, 0, nodes);
    // Kept for Text and Extents; it is empty when no application was registered, and the returned
    // list is then empty too.
    _application = application;
    return nodes;
}

std::string AccessibilityBus::Text(const AccessibleNode& node) const {
    // "--": -1 (to the end) is no option of gdbus
    return between(Call(_application, node.path, "org.a11y.atspi.Text.GetText 0 -- -1"), "('", "',)");
}

AccessibleBox AccessibilityBus::Extents(const AccessibleNode& node) const {
    AccessibleBox box; // ((x, y, width, height),)
    const std::string text = Call(_application, node.path, "org.a11y.atspi.Component.GetExtents 1");
    // On an empty reply sscanf assigns nothing and the box keeps its initial values; ((10, 20,
    // 300, 40),) gives a box at 10, 20 that is 300 wide and 40 high.
    std::sscanf(text.c_str(), "((%d, %d, %d, %d),)", &box.x, &box.y, &box.width, &box.height);
    return box;
}
