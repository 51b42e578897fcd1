#include "app/Form1Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <windows.h>

namespace {

// Wine's ntdll exports wine_get_version; Windows' does not.
bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

// Windows brings Tahoma and Meiryo. Wine brings Tahoma but no Meiryo: there the
// window takes the Japanese face the Linux program falls back to, from the Linux
// side's font folder (drive Z:).
void RegisterWindowFonts() {
    if (!RunsUnderWine())
        return;
    const QDir noto(QStringLiteral("Z:/usr/share/fonts/opentype/noto"));
    const QString face = QStringLiteral("NotoSansCJK-Regular.ttc");
    if (noto.exists(face))
        QFontDatabase::addApplicationFont(noto.filePath(face));
}
