#include "app/Form1Fonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <windows.h>

namespace {

// Wine's ntdll exports wine_get_version; Windows' does not.
bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

// Windows brings Tahoma and Meiryo. Under Wine the window takes the faces the Linux
// program uses, from the Linux side (drive Z:): Wine's Tahoma, which its font list
// does not offer to programs, and Noto Sans CJK for the Japanese texts.
void RegisterWindowFonts() {
    if (!RunsUnderWine())
        return;
    const QString faces[] = {
        QStringLiteral("Z:/usr/share/wine/fonts/tahoma.ttf"),
        QStringLiteral("Z:/usr/share/wine/fonts/tahomabd.ttf"),
        QStringLiteral("Z:/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")};
    for (const QString& face : faces) {
        if (QFileInfo::exists(face))
            QFontDatabase::addApplicationFont(face);
    }
}
