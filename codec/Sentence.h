#pragma once

#include <QString>

inline const QString CRLF = QStringLiteral("\r\n");

// The complete sentence for a body ("$" ... without "*"): body, checksum text, CR LF.
QString Sentence(const QString& body);
