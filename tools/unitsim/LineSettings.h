#pragma once

#include <string>
#include <termios.h>

// The unit's own line speed, in baud.
constexpr unsigned unitBaud = 38400;

// What keeps the unit from understanding a line with these settings: empty when they
// are the unit's own, 38400 baud, 8 data bits, no parity, 1 stop bit, raw, no flow
// control; otherwise the first difference, such as "9600 baud".
//
// A pseudo-terminal keeps no parity and always 8 data bits (Linux clears PARENB and
// sets CS8 on it), so only the parity kinds it leaves a trace of are seen: odd, mark
// and space. Even parity passes unseen.
std::string lineSettingFault(const termios& line);
