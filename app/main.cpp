#include "app/Form1.h"
#include "app/Form1Fonts.h"
#include "app/InformationOptions.h"
#include "resources/Pictures.h"

#include <QApplication>
#include <algorithm>
#include <memory>

int main(int argc, char* argv[]) {
    if (const auto answered = AnswerInformationOptions(argc, argv))
        return *answered;
    // The window takes no command line: Qt is shown the program's name alone,
    // so options such as -style, -reverse or -platform change nothing. The
    // platform's environment variables still apply.
    int programNameOnly = std::min(argc, 1);
    QApplication application(programNameOnly, argv);
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorvane"));
    RegisterWindowFonts();
    // The window lives until the message loop has returned, so a handler still
    // running inside a wait when the window closes finds everything it uses.
    auto Form1 = std::make_unique<TForm1>();
    Form1->show();
    application.exec();
    return 0;
}
