#pragma once

#include <QString>

// Text fields carry the characters that the sentence format reserves as "^" and
// the character's code in two hexadecimal digits, so that they stay inside
// their field.

// Writes each reserved character as "^" and its code in upper-case digits.
QString EscapeReserved(const QString& text);

// Turns every "^" followed by two hexadecimal digits, either case, back into
// the character with that code; any other "^" stays as it is.
QString UnescapeReserved(const QString& text);
