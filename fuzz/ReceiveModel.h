#pragma once

#include <QString>
#include <QStringList>
#include <array>

// What the window must show after the received characters seen so far, worked
// out independently of the program from the rules of line assembly, field
// splitting and reply decoding.
struct ReceiveModel {
    QStringList rows; // the texts of the ship type list
    QString receiving;
    std::array<QString, 21> slotTable;
    bool slot20Open = false; // a line of 20 commas or more left slot 20 to the implementer
    QString mmsiText;
    bool mmsiBoxEnabled = true;
    bool mmsiButtonEnabled = false;
    QString callSign;
    QString shipName;
    std::array<QString, 4> distances;
    int shipTypeRow = -1;

    // Applies one received character: LF is dropped, CR ends a line.
    void Receive(QChar C);

private:
    void Split(const QString& line);
    void Decode();
    void DecodeMmsi();
    void DecodeStaticData();
    void DecodeVoyageData();
};
