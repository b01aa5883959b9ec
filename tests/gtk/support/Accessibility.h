#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "common/TemporaryFolder.h"

// A node of a program's accessible tree, as a screen reader reads it over AT-SPI.
struct AccessibleNode {
    std::string role, name;
    bool focusable = false, focused = false, selected = false;
    bool expandable = false, expanded = false; // a row that opens, and whether it is open
    int depth = 0;
    std::string path; // its object on the bus
};
// Where a node lies in its window.
struct AccessibleBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A private session bus (dbus-daemon) with its accessibility bus, removed with the
// object; programs started on it (DesktopGallery::UseSessionBus) expose their
// accessible trees there, read with gdbus as a screen reader reads them.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    const std::string& SessionAddress() const { return _session; }
    // The tree of the last program that registered, its application first, in
    // reading order (a list item as one node: what it holds only draws it); empty
    // when none has.
    std::vector<AccessibleNode> Tree() const;
    // The whole text of a node of the last tree read, as gdbus prints it (a line
    // break as "\n", a carriage return as "\r").
    std::string Text(const AccessibleNode& node) const;
    // Where a node of the last tree read lies; all 0 where it is not laid out.
    AccessibleBox Extents(const AccessibleNode& node) const;

private:
    std::string Call(const std::string& destination, const std::string& path,
                     const std::string& method) const;
    void Walk(const std::string& application, const std::string& path, int depth,
              std::vector<AccessibleNode>& nodes) const;

    TemporaryFolder _runtime; // the buses' sockets
    pid_t _pid = -1;
    std::string _session, _accessibility;
    mutable std::string _application; // of the last tree read
};
