#pragma once

#include "tests/e2e/Desktop.h"

// Client-area points at the middle of the window's controls: the origin of
// their container plus the control's left, top and half its size.
constexpr Point centre(Point origin, int left, int top, int width, int height) {
    return {origin.x + left + width / 2, origin.y + top + height / 2};
}

inline constexpr Point panel1{0, 59};
inline constexpr Point panel2{0, 354};
inline constexpr Point groupBox11{panel1.x + 5, panel1.y + 3};
inline constexpr Point groupBox12{panel1.x + 5, panel1.y + 71};

inline constexpr Point portList = centre(panel2, 83, 5, 214, 26);           // ComboBox1
inline constexpr Point connectButton = centre(panel2, 481, 5, 115, 26);     // Button1
inline constexpr Point mmsiBox = centre(groupBox11, 94, 24, 121, 26);       // Edit111
inline constexpr Point mmsiSet = centre(groupBox11, 259, 20, 109, 30);      // Button111
inline constexpr Point callSignBox = centre(groupBox12, 94, 36, 121, 26);   // Edit121
inline constexpr Point shipNameBox = centre(groupBox12, 94, 76, 270, 26);   // Edit122
inline constexpr Point shipTypeList = centre(groupBox12, 94, 116, 274, 26); // ComboBox123
inline constexpr Point distanceA = centre(groupBox12, 412, 36, 41, 26);     // Edit131
inline constexpr Point distanceB = centre(groupBox12, 412, 76, 41, 26);     // Edit132
inline constexpr Point distanceC = centre(groupBox12, 412, 116, 41, 26);    // Edit133
inline constexpr Point distanceD = centre(groupBox12, 412, 156, 41, 26);    // Edit134
inline constexpr Point clearButton = centre(groupBox12, 3, 180, 109, 30);   // Button122
inline constexpr Point readButton = centre(groupBox12, 118, 180, 109, 30);  // Button123
inline constexpr Point shipSet = centre(groupBox12, 259, 180, 109, 30);     // Button121
