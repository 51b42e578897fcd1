/*
 * Lists Windows serial ports through the Setup API. It looks up the device class named "Ports" and
 * enumerates its present devices. Each device gives its friendly name from its registry properties
 * and its port name from its hardware registry key, and a device missing either one is left out.
 * The device list and the registry key are held by unique_ptr deleters, so they are released on
 * every return path. A failure to look up the class or create the list throws std::runtime_error
 * built from GetLastError.
 */
#include "platform/SerialPortList.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

// The Setup API header needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <setupapi.h>
// clang-format on

namespace {

// The runtime's report of a failed system call: the code and the system's text for it.
[[noreturn]] void RaiseLastOSError() {
    const DWORD code = GetLastError();
    // Code 0 means no error was recorded, so there is no system text to fetch.
    if (code == 0)
        throw std::runtime_error("A call to an OS function failed");
    wchar_t* text = nullptr;
    // ALLOCATE_BUFFER makes the system allocate the text and store its address in text, which
    // LocalFree releases. If the call fails, text stays null and the reason is empty.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString reason = text ? QString::fromWCharArray(text).trimmed() : QString();
    LocalFree(text);
    const QString message = QStringLiteral("System Error.  Code: %1.\r\n%2").arg(code).arg(reason);
    throw std::runtime_error(message.toStdString());
}

struct DeviceListRelease {
    void operator()(void* list) const { SetupDiDestroyDeviceInfoList(list); }
};
using DeviceList = std::unique_ptr<std::remove_pointer_t<HDEVINFO>, DeviceListRelease>;

struct KeyRelease {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using RegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyRelease>;

// A buffer of (size + 2) div 2 characters read as text up to its first NUL.
QString UpToFirstNul(const std::wstring& buffer) {
    return QString::fromStdWString(buffer.substr(0, buffer.find(L'\0')));
}

std::optional<QString> FriendlyName(HDEVINFO list, SP_DEVINFO_DATA& device) {
    DWORD size = 0;
    // Called with no buffer only to learn the size in bytes. A device without the property leaves
    // size at 0, which gives a one-character buffer and fails the next call.
    SetupDiGetDeviceRegistryPropertyW(list, &device, SPDRP_FRIENDLYNAME, nullptr, nullptr, 0,
                                      &size);
    // Converts bytes to wide characters with one spare: 40 bytes give 21 characters.
    std::wstring name((size + 2) / 2, L'\0');
    if (!SetupDiGetDeviceRegistryPropertyW(list, &device, SPDRP_FRIENDLYNAME, nullptr,
                                           reinterpret_cast<BYTE*>(name.data()), size, &size))
        return std::nullopt;
    return UpToFirstNul(name);
}

// The value "PortName" of the device's hardware key, when it is a REG_SZ.
std::optional<QString> PortName(HDEVINFO list, SP_DEVINFO_DATA& device) {
    const HKEY opened =
        SetupDiOpenDevRegKey(list, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (opened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const RegistryKey key(opened);
    DWORD size = 0;
    // The tenth argument receives the longest data, in bytes, of any value in the key, which
    // bounds the size of PortName.
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &size, nullptr, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring name((size + 2) / 2, L'\0');
    DWORD type = 0;
    if (RegQueryValueExW(key.get(), L"PortName", nullptr, &type,
                         reinterpret_cast<BYTE*>(name.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return UpToFirstNul(name);
}

} // namespace

QList<SerialPortEntry> SystemSerialPorts() {
    GUID portsClass{};
    DWORD classes = 0;
    if (!SetupDiClassGuidsFromNameW(L"Ports", &portsClass, 1, &classes))
        RaiseLastOSError();
    if (classes == 0)
        return {}; // no such class on this system: no port either
    const HDEVINFO opened = SetupDiGetClassDevsW(&portsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (opened == INVALID_HANDLE_VALUE)
        RaiseLastOSError();
    const DeviceList list(opened);
    QList<SerialPortEntry> ports;
    // SetupDiEnumDeviceInfo fails past the last device, which ends the loop. cbSize must be set
    // before each call.
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof(device);
        if (!SetupDiEnumDeviceInfo(list.get(), index, &device))
            break;
        const std::optional<QString> friendlyName = FriendlyName(list.get(), device);
        if (!friendlyName)
            continue;
        if (const std::optional<QString> portName = PortName(list.get(), device))
            ports.append({*friendlyName, *portName});
    }
    return ports;
}
