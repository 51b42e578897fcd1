/*
 * Compares a terminal's settings with the unit's line and names the first mismatch, checking
 * speed, then framing, then flow control, then raw mode.
 */
#include "tools/unitsim/LineSettings.h"

#include <utility>

namespace {

// Speeds are termios codes, not baud numbers, so the table maps them back to text; any code not in
// the table reads as "unusual".
std::string baudText(speed_t speed) {
    static const std::pair<speed_t, const char*> rates[] = {
        {B0, "0"},         {B300, "300"},       {B1200, "1200"},    {B2400, "2400"},
        {B4800, "4800"},   {B9600, "9600"},     {B19200, "19200"},  {B38400, "38400"},
        {B57600, "57600"}, {B115200, "115200"}, {B230400, "230400"}};
    for (const auto& [code, text] : rates) {
        if (code == speed)
            return text;
    }
    return "unusual";
}

} // namespace

std::string lineSettingFault(const termios& line) {
    if (cfgetospeed(&line) != B38400)
        return baudText(cfgetospeed(&line)) + " baud";
    // An input speed of B0 means "the same as the output speed", so only another value is a fault.
    if (cfgetispeed(&line) != B38400 && cfgetispeed(&line) != B0)
        return baudText(cfgetispeed(&line)) + " baud in";
    if ((line.c_cflag & CSIZE) != CS8)
        return "not 8 data bits";
    if (line.c_cflag & (PARENB | PARODD | CMSPAR))
        return "parity";
    if (line.c_cflag & CSTOPB)
        return "2 stop bits";
    if (line.c_cflag & CRTSCTS)
        return "hardware flow control";
    if (line.c_iflag & (IXON | IXOFF))
        return "software flow control";
    // Canonical mode, echo, signals, extended input, output processing, CR/NL translation or
    // stripping the eighth bit would each change or hold back bytes, so any of them counts as not
    // raw.
    if ((line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) || (line.c_oflag & OPOST) ||
        (line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP)))
        return "not raw";
    return {};
}
