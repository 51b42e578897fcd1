/*
 * Builds the program's one window from fixed pixel geometry, wires its controls to the TForm1
 * handlers defined in the other app/Form1*.cpp files, and holds the few handlers that belong to
 * the window itself. The file-local helpers each create one control as a child of the given
 * parent, so Qt's parent ownership deletes them with the window. The constructor's order is
 * required: BuildLayout creates every control, WireHandlers then dereferences those pointers,
 * SetMainWindow registers the window, and FormCreate runs last. Every click, key press and
 * drop-down handler runs through RunHandler, so an Exception it throws ends in an error box with
 * its full message.
 */
#include "app/Form1.h"

#include "codec/Exception.h"
#include "link/SimulatedUnits.h"
#include "platform/ErrorBox.h"
#include "platform/MainWindow.h"
#include "platform/SerialComPort.h"
#include "platform/TGroupBox.h"
#include "resources/Pictures.h"
#include "shipdata/ShipTypeRows.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <utility>

namespace {
// Sizes are set in pixels, not points, to match the pixel geometry the layout places every control
// at.
QFont tahoma(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Meiryo is tried first and Noto Sans CJK JP is the fallback when Meiryo is absent; only Label135
// uses this font, for its Japanese text.
QFont meiryo(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Meiryo"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixels);
    return font;
}

// A raised panel with a one-pixel border, used for the two horizontal bands of the window.
QFrame* panel(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    return frame;
}

QGroupBox* groupBox(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* box = new TGroupBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}

// Placed by its left and top; it takes the size of its text.
TLabel* label(QWidget* parent, const QString& caption, const QPoint& topLeft) {
    auto* text = new TLabel(caption, parent);
    text->move(topLeft);
    return text;
}

// The label is sized to the image, so the picture is shown at its own size and never scaled.
QLabel* picture(QWidget* parent, const QImage& image, const QPoint& topLeft) {
    auto* box = new QLabel(parent);
    box->setPixmap(QPixmap::fromImage(image));
    box->setGeometry(QRect(topLeft, image.size()));
    return box;
}

TEdit* edit(QWidget* parent, const QRect& geometry) {
    auto* box = new TEdit(parent);
    box->setGeometry(geometry);
    return box;
}

QPushButton* button(QWidget* parent, const QString& caption, const QRect& geometry,
                    const QFont& font) {
    auto* push = new QPushButton(caption, parent);
    push->setGeometry(geometry);
    push->setFont(font);
    // Enter presses the button that has the focus, as Windows does; no button
    // is the window's default, so Enter in a box still presses none.
    push->setAutoDefault(true);
    return push;
}

// The list starts with no row selected even when rows are given, and shows at most 8 rows when
// dropped; editable lets the operator type a value that is not in the rows.
TComboBox* list(QWidget* parent, const QRect& geometry, const QStringList& rows, bool editable) {
    auto* box = new TComboBox(parent);
    box->setGeometry(geometry);
    box->setEditable(editable);
    box->setMaxVisibleItems(8);
    box->addItems(rows);
    box->setCurrentIndex(-1);
    return box;
}

// A label's caption without its trailing " : ", as a screen reader should say it.
QString spokenName(const TLabel* label) {
    // Traced for "MMSI : ": trimming gives "MMSI :", chop removes the colon to leave "MMSI ", and
    // the final trim yields "MMSI".
    QString name = label->text().trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// Screen readers name each box and list after the label beside it (and find the
// label through its buddy, which is how Linux readers name an editable list);
// buttons go by their captions, and the group tells the two "Set" buttons apart.
void nameForScreenReaders(TForm1& form) {
    const std::pair<QWidget*, TLabel*> labelled[] = {
        {form.Edit111, form.Label111}, {form.Edit121, form.Label121},
        {form.Edit122, form.Label122}, {form.ComboBox123, form.Label123},
        {form.Edit131, form.Label131}, {form.Edit132, form.Label132},
        {form.Edit133, form.Label133}, {form.Edit134, form.Label134},
        {form.ComboBox1, form.Label1}, {form.ComboBox2, form.Label2},
    };
    // setBuddy also moves focus to the control when the label's shortcut is used.
    for (const auto& [control, label] : labelled) {
        control->setAccessibleName(spokenName(label));
        label->setBuddy(control);
    }
    // The two "Set" buttons are told apart by their group titles, "MMSI" and "Vessel Data".
    form.Button111->setAccessibleDescription(form.GroupBox11->title());
    form.Button121->setAccessibleDescription(form.GroupBox12->title());
}

// Runs a handler of the window. The program's own errors reach the error box
// with their whole message: what() is a C string and ends at the first NUL,
// which a text received from the unit may hold.
void RunHandler(const std::function<void()>& handler) {
    // Only Exception is caught here, so that its Message() is used; any other exception is left to
    // RunGuarded.
    RunGuarded([&] {
        try {
            handler();
        } catch (const Exception& error) {
            ShowErrorBox(error.Message());
        }
    });
}
} // namespace

// When no port is passed, the window owns the component that CreateSerialComPort makes for
// SimulatedUnitDevice.
TForm1::TForm1(std::unique_ptr<TComPort> port, QWidget* parent)
    : QWidget(parent), ComPort1(port ? std::move(port) : CreateSerialComPort(SimulatedUnitDevice)) {
    // WireHandlers dereferences the control pointers, so BuildLayout must run before it.
    BuildLayout();
    WireHandlers();
    // The one window is the application's main window, as the toolkit's
    // CreateForm makes the first form: every dialog belongs to it.
    SetMainWindow(this);
    // FormCreate replaces the placeholder title and disables the buttons that need a connection.
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
    setWindowTitle(QStringLiteral("Form1"));
    setFont(tahoma(15));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The two panels are 600 pixels wide, one more than the window, so no right border shows.
    resize(599, 394);

    // The banner is raised 3 pixels; Panel1 starts at y 59, directly below it.
    Image1 = picture(this, BannerPicture(), QPoint(0, -3));
    Panel1 = panel(this, QRect(0, 59, 600, 294));
    GroupBox12 = groupBox(Panel1, QStringLiteral("Vessel Data"), QRect(5, 71, 589, 218));
    GroupBox11 = groupBox(Panel1, QStringLiteral("MMSI"), QRect(5, 3, 381, 62));
    Panel2 = panel(this, QRect(0, 354, 600, 39));

    Label111 = label(GroupBox11, QStringLiteral("MMSI : "), QPoint(35, 27));
    Edit111 = edit(GroupBox11, QRect(94, 24, 121, 26));
    Button111 =
        button(GroupBox11, QStringLiteral("Set"), QRect(259, 20, 109, 30), tahoma(21, true));

    Label121 = label(GroupBox12, QStringLiteral("Callsign : "), QPoint(27, 39));
    Edit121 = edit(GroupBox12, QRect(94, 36, 121, 26));
    Label122 = label(GroupBox12, QStringLiteral("Ship Name : "), QPoint(3, 79));
    Edit122 = edit(GroupBox12, QRect(94, 76, 270, 26));
    Label123 = label(GroupBox12, QStringLiteral("Ship Type : "), QPoint(8, 120));
    ComboBox123 = list(GroupBox12, QRect(94, 116, 274, 26), ShipTypeRows, false);
    Label131 = label(GroupBox12, QStringLiteral("A : "), QPoint(388, 39));
    Edit131 = edit(GroupBox12, QRect(412, 36, 41, 26));
    Label132 = label(GroupBox12, QStringLiteral("B : "), QPoint(388, 79));
    Edit132 = edit(GroupBox12, QRect(412, 76, 41, 26));
    Label133 = label(GroupBox12, QStringLiteral("C : "), QPoint(388, 119));
    Edit133 = edit(GroupBox12, QRect(412, 116, 41, 26));
    Label134 = label(GroupBox12, QStringLiteral("D : "), QPoint(388, 160));
    Edit134 = edit(GroupBox12, QRect(412, 156, 41, 26));
    Image13 = picture(GroupBox12, AntennaDiagram(), QPoint(476, 36));
    // Meiryo replaces Tahoma here because the caption holds Japanese characters and an ideographic
    // space.
    Label135 = label(GroupBox12, QStringLiteral("A=B=C=D=0 \u3000デフォルト"), QPoint(412, 193));
    Label135->setFont(meiryo(12));
    Button122 = button(GroupBox12, QStringLiteral("Clear"), QRect(3, 180, 109, 30), tahoma(16));
    Button123 =
        button(GroupBox12, QStringLiteral("Read Data"), QRect(118, 180, 109, 30), tahoma(16));
    Button121 =
        button(GroupBox12, QStringLiteral("Set"), QRect(259, 180, 109, 30), tahoma(21, true));

    Label1 = label(Panel2, QStringLiteral("Serial Port :"), QPoint(3, 9));
    // The port list starts empty; ComboBox1DropDown fills it each time it is opened.
    ComboBox1 = list(Panel2, QRect(83, 5, 214, 26), {}, false);
    Label2 = label(Panel2, QStringLiteral("Baudrate : "), QPoint(304, 9));
    ComboBox2 = list(Panel2, QRect(384, 5, 91, 26),
                     {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                      QStringLiteral("38400"), QStringLiteral("115200")},
                     true);
    // Row 3 is "38400".
    ComboBox2->setCurrentIndex(3);
    // Button1Click compares this caption with ConnectCaption to choose between connecting and
    // disconnecting.
    Button1 = button(Panel2, ConnectCaption, QRect(481, 5, 115, 26), tahoma(15));

    // Containers in their tab order, and the controls in theirs inside each.
    const QList<QWidget*> tabCycle{ComboBox123, Button121, Edit121, Edit122,   Edit131,
                                   Edit132,     Edit133,   Edit134, Button122, Button123,
                                   Button111,   Edit111,   Button1, ComboBox1, ComboBox2};
    // Each step links consecutive entries, so the 15 widgets give 14 links, from ComboBox123 to
    // Button121 through to ComboBox1 to ComboBox2.
    for (qsizetype i = 1; i < tabCycle.size(); ++i)
        QWidget::setTabOrder(tabCycle[i - 1], tabCycle[i]);
    ComboBox123->setFocus();
    // This runs last because it needs every label and control created above.
    nameForScreenReaders(*this);
}

void TForm1::WireHandlers() {
    const auto onClick = [this](QPushButton* push, void (TForm1::*handler)(QObject*)) {
        connect(push, &QPushButton::clicked, this,
                [this, push, handler] { RunHandler([&] { (this->*handler)(push); }); });
    };
    onClick(Button111, &TForm1::Button111Click);
    onClick(Button121, &TForm1::Button121Click);
    onClick(Button122, &TForm1::Button122Click);
    onClick(Button123, &TForm1::Button123Click);
    onClick(Button1, &TForm1::Button1Click);

    const auto onKeyPress = [this](TEdit* box, void (TForm1::*handler)(QObject*, QChar&)) {
        // Key is passed by reference, so the handler can replace the typed character or drop it.
        box->OnKeyPress = [this, handler](QObject* Sender, QChar& Key) {
            RunHandler([&] { (this->*handler)(Sender, Key); });
        };
    };
    onKeyPress(Edit111, &TForm1::Edit111KeyPress);
    onKeyPress(Edit121, &TForm1::Edit121KeyPress);
    onKeyPress(Edit122, &TForm1::Edit122KeyPress);
    onKeyPress(Edit131, &TForm1::Edit131KeyPress);
    onKeyPress(Edit132, &TForm1::Edit132KeyPress);
    onKeyPress(Edit133, &TForm1::Edit133KeyPress);
    onKeyPress(Edit134, &TForm1::Edit134KeyPress);

    ComboBox1->OnDropDown = [this](QObject* Sender) {
        RunHandler([&] { ComboBox1DropDown(Sender); });
    };
    ComboBox123->OnDropDown = [this](QObject* Sender) {
        RunHandler([&] { ComboBox123DropDown(Sender); });
    };

    // The port's reception is not routed through RunHandler: ComPort1RxChar is noexcept and deals
    // with its own failures.
    ComPort1->OnRxChar = [this](int Count) { ComPort1RxChar(nullptr, Count); };
}

void TForm1::FormCreate(QObject*) {
    setWindowTitle(QStringLiteral("Quorvane Ver 1.00"));
    // The MMSI Set, vessel Set and Read Data buttons stay disabled until Connect enables them.
    Button111->setEnabled(false);
    Button121->setEnabled(false);
    Button123->setEnabled(false);
}

void TForm1::ComboBox123DropDown(QObject*) {
    // The list is dropped at twice ComboBox1's width, which at the layout's 214 pixels gives 428.
    ComboBox123->SetDroppedWidth(2 * ComboBox1->width());
}

void TForm1::DataClearSub() {
    // The MMSI box is left alone; only the six vessel boxes are cleared and the ship type goes
    // back to its default row.
    for (TEdit* box : {Edit121, Edit122, Edit131, Edit132, Edit133, Edit134})
        box->clear();
    ComboBox123->setCurrentIndex(ShipTypeRowOfCode(DefaultShipTypeCode));
}
