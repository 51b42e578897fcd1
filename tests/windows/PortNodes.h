#pragma once

#include <optional>
#include <string>

// A device node of the class "Ports", as a driver's installation leaves one: a
// friendly name among its registry properties and the value "PortName" in its
// hardware key. Either may be missing, and the port name may be stored with another
// type, as a broken or foreign driver leaves it.
struct PortNode {
    std::optional<std::wstring> friendlyName;
    std::optional<std::wstring> portName;
    unsigned long portNameType = 1; // REG_SZ; REG_DWORD (4) stores the number 5
};

// Creates the node in the system's device registry (Wine keeps it in its prefix); an
// empty text when done, else the step that failed and the system's error code.
std::wstring CreatePortNode(const PortNode& node);
