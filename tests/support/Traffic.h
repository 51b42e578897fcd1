#pragma once

#include <QByteArray>
#include <QList>

// The complete sentence for a body: "*", the XOR of its characters after the "$"
// in two upper-case hexadecimal digits, CR LF. Computed here, apart from the program.
QByteArray SentenceOf(const QByteArray& body);

// The sentences a connect writes when the counter stands at `first`: the start-up
// configuration carrying first, first + 1 and first + 2, then the three queries twice.
QList<QByteArray> ConnectSentences(int first);
// The same sentences as one stream of bytes.
QByteArray ConnectTraffic(int first);
