/*
 * Creates one device node of the class "Ports" through the Setup API and gives it the properties a
 * driver's installation would leave. CreatePortNode finds the class, makes a list for it, and
 * creates and registers the node. Describe then sets the friendly name and, through SetPortName,
 * the "PortName" value in the node's hardware key. Each step reports failure as text naming the
 * step and the last error code, with an empty text for success. The first failing step ends the
 * chain, and the list is destroyed on every path.
 */
#include "tests/windows/PortNodes.h"

// The Setup API header needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <setupapi.h>
// clang-format on

namespace {

// Reads GetLastError at once, so it must be called straight after the failing call; SetPortName
// sets the code by hand because the registry functions return their status instead of setting it.
std::wstring Failure(const wchar_t* step) {
    return std::wstring(step) + L" failed with error " + std::to_wstring(GetLastError());
}

std::wstring SetPortName(HKEY key, const PortNode& node) {
    const DWORD number = 5;
    // Only REG_SZ writes the node's text; any other type writes the four bytes of the number 5, so
    // such a node carries a number where a text is expected.
    const bool text = node.portNameType == REG_SZ;
    const BYTE* data = text ? reinterpret_cast<const BYTE*>(node.portName->c_str())
                            : reinterpret_cast<const BYTE*>(&number);
    // The size counts the terminating null: for "COM2" it is (4 + 1) * 2 = 10 bytes.
    const DWORD size = text ? DWORD((node.portName->size() + 1) * sizeof(wchar_t)) : sizeof(number);
    const LSTATUS status = RegSetValueExW(key, L"PortName", 0, node.portNameType, data, size);
    SetLastError(status);
    return status == ERROR_SUCCESS ? std::wstring() : Failure(L"RegSetValueExW");
}

std::wstring Describe(HDEVINFO list, SP_DEVINFO_DATA& device, const PortNode& node) {
    if (node.friendlyName) {
        const std::wstring& name = *node.friendlyName;
        if (!SetupDiSetDeviceRegistryPropertyW(list, &device, SPDRP_FRIENDLYNAME,
                                               reinterpret_cast<const BYTE*>(name.c_str()),
                                               DWORD((name.size() + 1) * sizeof(wchar_t))))
            return Failure(L"SetupDiSetDeviceRegistryPropertyW");
    }
    // A node without a port name gets no hardware key at all, so only its friendly name is left.
    if (!node.portName)
        return {};
    const HKEY key =
        SetupDiCreateDevRegKeyW(list, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, nullptr, nullptr);
    if (key == INVALID_HANDLE_VALUE)
        return Failure(L"SetupDiCreateDevRegKeyW");
    // The key is closed before the result is returned, on failure as well as on success.
    const std::wstring failure = SetPortName(key, node);
    RegCloseKey(key);
    return failure;
}

} // namespace

std::wstring CreatePortNode(const PortNode& node) {
    GUID ports{};
    DWORD classes = 0;
    if (!SetupDiClassGuidsFromNameW(L"Ports", &ports, 1, &classes) || classes == 0)
        return Failure(L"SetupDiClassGuidsFromNameW");
    const HDEVINFO list = SetupDiCreateDeviceInfoList(&ports, nullptr);
    if (list == INVALID_HANDLE_VALUE)
        return Failure(L"SetupDiCreateDeviceInfoList");
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    std::wstring failure;
    // DICD_GENERATE_ID makes the system append a unique instance number to the name, so the same
    // name serves every node this creates.
    if (!SetupDiCreateDeviceInfoW(list, L"QuorvaneTestPort", &ports, nullptr, nullptr,
                                  DICD_GENERATE_ID, &device))
        failure = Failure(L"SetupDiCreateDeviceInfoW");
    else if (!SetupDiRegisterDeviceInfo(list, &device, 0, nullptr, nullptr, nullptr))
        failure = Failure(L"SetupDiRegisterDeviceInfo");
    else
        failure = Describe(list, device, node);
    // Reached on every path after the list was made, so the list handle is released whether or not
    // a step failed.
    SetupDiDestroyDeviceInfoList(list);
    return failure;
}
