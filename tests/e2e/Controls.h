#pragma once

#include "tests/e2e/Desktop.h"

// Where the operator clicks: client-area points at the middle of each control,
// the origin of its container plus the control's left, top and half its size.
namespace controls {

constexpr Point centre(Point origin, int left, int top, int width, int height) {
    return {origin.x + left + width / 2, origin.y + top + height / 2};
}

constexpr Point panel1{0, 59};
constexpr Point panel2{0, 354};
constexpr Point groupBox11{panel1.x + 5, panel1.y + 3};
constexpr Point groupBox12{panel1.x + 5, panel1.y + 71};

constexpr Point portList = centre(panel2, 83, 5, 214, 26);           // ComboBox1
constexpr Point connectButton = centre(panel2, 481, 5, 115, 26);     // Button1
constexpr Point mmsiBox = centre(groupBox11, 94, 24, 121, 26);       // Edit111
constexpr Point mmsiSet = centre(groupBox11, 259, 20, 109, 30);      // Button111
constexpr Point callSignBox = centre(groupBox12, 94, 36, 121, 26);   // Edit121
constexpr Point shipNameBox = centre(groupBox12, 94, 76, 270, 26);   // Edit122
constexpr Point shipTypeList = centre(groupBox12, 94, 116, 274, 26); // ComboBox123
constexpr Point distanceA = centre(groupBox12, 412, 36, 41, 26);     // Edit131
constexpr Point distanceB = centre(groupBox12, 412, 76, 41, 26);     // Edit132
constexpr Point distanceC = centre(groupBox12, 412, 116, 41, 26);    // Edit133
constexpr Point distanceD = centre(groupBox12, 412, 156, 41, 26);    // Edit134
constexpr Point clearButton = centre(groupBox12, 3, 180, 109, 30);   // Button122
constexpr Point readButton = centre(groupBox12, 118, 180, 109, 30);  // Button123
constexpr Point shipSet = centre(groupBox12, 259, 180, 109, 30);     // Button121

} // namespace controls
