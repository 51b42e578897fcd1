/*
 * Checks the start-up configuration sentences and read-back queries the window writes, the
 * sentence counter across two connections, and where the sequence stops when a write fails.
 */
#include "codec/LineState.h"
#include "platform/TComPort.h"
#include "tests/app/WindowFixture.h"

namespace {

// Builds the expected configuration; each argument is the counter-and-checksum tail of one of the
// first three sentences, such as "0*35".
QByteArray Configuration(const char* first, const char* second, const char* third) {
    return QByteArray("$PSMT,0,0,0,0,nmeabaud 38400^2C19200,") + first +
           "\r\n$PSMT,0,0,0,1,setgnssmode 3," + second + "\r\n$PSMT,0,0,0,0,gpsfilt_nv 59," +
           third + "\r\n$PSMT,012,,,(--MolEt--)*57\r\n$PSMT,TRG,02,00*75\r\n";
}

using StartUpAndReadBack = ShipDataWindow;

// Each pass runs one configuration and two read-backs. The second pass differs from the first only
// in the counter and checksum tails, and Line.SqidS ends at "22".
TEST_F(StartUpAndReadBack, TheConfigurationCarriesTheCounterOfEachSentence) {
    for (int connection = 0; connection < 2; ++connection) {
        form.SetDefautConfig();
        form.GetVesselInfo();
        form.GetVesselInfo();
    }
    const QByteArray connect = Configuration("0*35", "1*51", "2*30") + Queries + Queries;
    const QByteArray again = Configuration("11*05", "12*63", "13*00") + Queries + Queries;
    EXPECT_EQ(port->written, connect + again);
    EXPECT_EQ(form.Line.SqidS, QStringLiteral("22"));
}

// With two writes allowed, the third throws EComPort. Only the first two sentences reach the port,
// and Line.SqidS is left at "2".
TEST_F(StartUpAndReadBack, AFailedWriteEndsTheSequenceThere) {
    port->writesBeforeFailure = 2;
    EXPECT_THROW(form.SetDefautConfig(), EComPort);
    EXPECT_EQ(port->written,
              "$PSMT,0,0,0,0,nmeabaud 38400^2C19200,0*35\r\n$PSMT,0,0,0,1,setgnssmode 3,1*51\r\n");
    EXPECT_EQ(form.Line.SqidS, QStringLiteral("2"));
}

} // namespace
