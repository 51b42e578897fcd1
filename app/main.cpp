#include "app/Form1.h"
#include "app/Form1Fonts.h"
#include "resources/Pictures.h"

#include <QApplication>
#include <algorithm>
#include <memory>

int main(int argc, char* argv[]) {
    // The program takes no command line: Qt is shown the program's name alone,
    // so options such as -style, -reverse or -platform change nothing. The
    // platform's environment variables still apply.
    int programNameOnly = std::min(argc, 1);
    QApplication application(programNameOnly, argv);
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    RegisterWindowFonts();
    // The window lives until the message loop has returned, so a handler still
    // running inside a wait when the window closes finds everything it uses.
    auto Form1 = std::make_unique<TForm1>();
    Form1->show();
    application.exec();
    return 0;
}
