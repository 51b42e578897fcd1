#pragma once

#include "codec/LineState.h"
#include "platform/TComPort.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TLabel.h"
#include "shipdata/ReadBackRules.h"

#include <QChar>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// Button1's caption while no port is open.
inline constexpr QLatin1String ConnectCaption("Connect");

// The program's one window. Every operation of every subsystem is one of its
// members, defined in app/ in one handler file a subsystem (app/Form1*.cpp).
class TForm1 : public QWidget {
public:
    // The window takes the serial port component it owns; without one it makes
    // the component for real serial devices.
    explicit TForm1(std::unique_ptr<TComPort> port = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, named as in the layout.
    QLabel* Image1;
    QFrame* Panel1;
    QGroupBox* GroupBox11;
    TLabel* Label111;
    TEdit* Edit111;
    QPushButton* Button111;
    QGroupBox* GroupBox12;
    TLabel* Label121;
    TEdit* Edit121;
    TLabel* Label122;
    TEdit* Edit122;
    TLabel* Label123;
    TComboBox* ComboBox123;
    TLabel* Label131;
    TEdit* Edit131;
    TLabel* Label132;
    TEdit* Edit132;
    TLabel* Label133;
    TEdit* Edit133;
    TLabel* Label134;
    TEdit* Edit134;
    QLabel* Image13;
    TLabel* Label135;
    QPushButton* Button122;
    QPushButton* Button123;
    QPushButton* Button121;
    QFrame* Panel2;
    TLabel* Label1;
    TComboBox* ComboBox1;
    TLabel* Label2;
    TComboBox* ComboBox2;
    QPushButton* Button1;
    std::unique_ptr<TComPort> ComPort1;

    // What the unit has answered so far; the handlers that write wait on it.
    UnitReplies Replies;
    // The line state the handlers share, made with the window.
    LineState Line;

    // Main window (app/Form1*.cpp)
    void DataClearSub();

    // Reply decoding (app/Form1ReplyDecoding.cpp)
    // Fills the boxes a reply names; raises EConvertError at a field that does not convert.
    void DecodeRxData(const QString& S);

    // Queries and start-up configuration (app/Form1Queries.cpp)
    void GetVesselInfo();
    void SetDefautConfig();

    // MMSI programming (app/Form1MmsiProgramming.cpp)
    void Button111Click(QObject* Sender);
    std::optional<QString> ReadBackMmsi();

    // Static and voyage data programming (app/Form1VesselProgramming.cpp)
    void Button121Click(QObject* Sender);

    // Serial transport (app/Form1SerialTransport.cpp)
    void ComPortSetup(int32_t BaudRate);
    uint32_t Timeout_Set(uint32_t time);
    bool Timeout_Chk(uint32_t time);
    void WaitSlp(uint32_t time);
    // Waits, as WaitSlp does, until `arrived` holds or the unit's reply time has
    // passed; returns whether it holds.
    bool WaitReply(const std::function<bool()>& arrived);
    bool SendString(const QString& S);
    void ComPort1RxChar(QObject* Sender, int Count) noexcept;

    // Port discovery (app/Form1PortDiscovery.cpp)
    void ComboBox1DropDown(QObject* Sender);
    void GetSerialPort();

    // Connection control (app/Form1ConnectionControl.cpp)
    void Button1Click(QObject* Sender);

private:
    void BuildLayout();
    void WireHandlers();

    // The handlers below are reached only through the controls they are wired to.

    // Main window (app/Form1*.cpp)
    void FormCreate(QObject* Sender);
    void ComboBox123DropDown(QObject* Sender);

    // Entry key filters (app/Form1KeyFilters.cpp)
    QChar KeyCheckN(QChar Key);
    QChar KeyCheckAN(QChar Key);
    QChar KeyCheckANC(QChar Key);
    void Edit111KeyPress(QObject* Sender, QChar& Key);
    void Edit121KeyPress(QObject* Sender, QChar& Key);
    void Edit122KeyPress(QObject* Sender, QChar& Key);
    void Edit131KeyPress(QObject* Sender, QChar& Key);
    void Edit132KeyPress(QObject* Sender, QChar& Key);
    void Edit133KeyPress(QObject* Sender, QChar& Key);
    void Edit134KeyPress(QObject* Sender, QChar& Key);

    // Reply decoding (app/Form1ReplyDecoding.cpp)
    void GetVesselData();
    void GetVesselType();

    // Static and voyage data programming (app/Form1VesselProgramming.cpp)
    void Button122Click(QObject* Sender);
    void Button123Click(QObject* Sender);
};
