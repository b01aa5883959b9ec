#include "Accessibility.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string capture(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

std::string firstMatch(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

// AT-SPI's state bits (the first word of GetState).
constexpr unsigned focusableBit = 1u << 11, showingBit = 1u << 25;

} // namespace

AccessibilityBus::AccessibilityBus() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
        dup2(pipeEnds[1], 3);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("XDG_RUNTIME_DIR", _runtime.Path().c_str(), 1);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=3", nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    char ch;
    while (read(pipeEnds[0], &ch, 1) == 1 && ch != '\n')
        _session += ch;
    close(pipeEnds[0]);
    EXPECT_FALSE(_session.empty()) << "dbus-daemon did not start (scripts/deps.sh installs it)";
    _accessibility = firstMatch(capture("DBUS_SESSION_BUS_ADDRESS='" + _session +
                                        "' gdbus call --session --dest org.a11y.Bus --object-path "
                                        "/org/a11y/bus --method org.a11y.Bus.GetAddress 2>/dev/null"),
                                "\\('([^']*)'");
    EXPECT_FALSE(_accessibility.empty()) << "no accessibility bus (scripts/deps.sh installs at-spi2-core)";
}

AccessibilityBus::~AccessibilityBus() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM); // the accessibility bus ends with it
    waitpid(_pid, nullptr, 0);
}

std::string AccessibilityBus::Call(const std::string& destination, const std::string& path,
                                   const std::string& method) const {
    return capture("gdbus call --address '" + _accessibility + "' --dest " + destination + " --object-path " +
                   path + " --method " + method + " 2>/dev/null");
}

void AccessibilityBus::Walk(const std::string& application, const std::string& path, int depth,
                            std::vector<AccessibleNode>& nodes) const {
    const auto property = [&](const char* name) {
        return Call(application, path,
                    std::string("org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible ") + name);
    };
    AccessibleNode node;
    node.depth = depth;
    node.role = firstMatch(Call(application, path, "org.a11y.atspi.Accessible.GetRoleName"), "\\('([^']*)'");
    node.name = firstMatch(property("Name"), "<'(.*)'>");
    const std::string states =
        firstMatch(Call(application, path, "org.a11y.atspi.Accessible.GetState"), "\\[(?:uint32 )?(\\d+)");
    const unsigned bits = states.empty() ? 0 : static_cast<unsigned>(std::stoul(states));
    node.focusable = bits & focusableBit;
    node.showing = bits & showingBit;
    nodes.push_back(node);
    const std::string count = firstMatch(property("ChildCount"), "<(\\d+)>");
    for (int child = 0; child < (count.empty() ? 0 : std::stoi(count)); ++child) {
        const std::string at = firstMatch(
            Call(application, path, "org.a11y.atspi.Accessible.GetChildAtIndex " + std::to_string(child)),
            "objectpath '([^']*)'");
        if (!at.empty()) Walk(application, at, depth + 1, nodes);
    }
}

std::vector<AccessibleNode> AccessibilityBus::Tree() const {
    std::vector<AccessibleNode> nodes;
    const std::string root = "/org/a11y/atspi/accessible/root";
    const std::string registered =
        Call("org.a11y.atspi.Registry", root, "org.a11y.atspi.Accessible.GetChildren");
    std::string application;
    const std::regex busName("\\('(:[0-9.]+)'");
    for (std::sregex_iterator at(registered.begin(), registered.end(), busName), end; at != end; ++at)
        application = (*at)[1].str();
    if (!application.empty()) Walk(application, root, 0, nodes);
    return nodes;
}
