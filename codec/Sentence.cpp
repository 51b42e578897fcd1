/*
 * Completes a sentence body with its checksum text and line ending.
 */
#include "codec/Sentence.h"

#include "codec/Checksum.h"

QString Sentence(const QString& body) {
    return body + CalcCheckSum(body) + CRLF;
}
