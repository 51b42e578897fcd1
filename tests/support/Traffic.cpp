/*
 * Builds the expected NMEA-style traffic independently of the program: SentenceOf appends the
 * checksum, and ConnectSentences lists what a connect writes.
 */
#include "tests/support/Traffic.h"

#include <cstdint>

QByteArray SentenceOf(const QByteArray& body) {
    uint8_t sum = 0;
    // Starting at index 1 skips the leading "$", so for "$A" the sum is 0x41 and the sentence is
    // "$A*41\r\n".
    for (qsizetype i = 1; i < body.size(); ++i)
        sum ^= static_cast<uint8_t>(body[i]);
    return body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

QList<QByteArray> ConnectSentences(int first) {
    QList<QByteArray> sentences{
        SentenceOf("$PSMT,0,0,0,0,nmeabaud 38400^2C19200," + QByteArray::number(first)),
        SentenceOf("$PSMT,0,0,0,1,setgnssmode 3," + QByteArray::number(first + 1)),
        SentenceOf("$PSMT,0,0,0,0,gpsfilt_nv 59," + QByteArray::number(first + 2)),
        SentenceOf("$PSMT,012,,,(--MolEt--)"), "$PSMT,TRG,02,00*75\r\n"};
    // The three queries follow in two rounds, six sentences after the five start-up ones.
    for (int round = 0; round < 2; ++round)
        sentences << "$U0AIQ,SMM*43\r\n"
                  << "$U0AIQ,SSD*54\r\n"
                  << "$U0AIQ,VSD*51\r\n";
    return sentences;
}

QByteArray ConnectTraffic(int first) {
    return ConnectSentences(first).join();
}
