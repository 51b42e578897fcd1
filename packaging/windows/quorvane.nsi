; The Windows installer of Quorvane, made with NSIS (makensis). The build gives:
;   VERSION  the program's version (1.0.0)
;   FILES    the folder with quorvane.exe, guide.html, guide.ja.html and LICENSE.txt
;   ICON     the program's icon
;   OUTFILE  the installer to write
; Installs for all users into Program Files, adds a Start menu folder and registers
; the uninstaller with Windows; /S installs and uninstalls without a question.
; A 64-bit installer for a 64-bit program: it installs where the program belongs.
Target amd64-unicode
SetCompressor /SOLID lzma

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvane"
!define MENU "$SMPROGRAMS\Quorvane"

Name "Quorvane ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Quorvane"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quorvane"
VIAddVersionKey "FileDescription" "Quorvane ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}.0"
VIAddVersionKey "ProductVersion" "${VERSION}.0"
VIAddVersionKey "LegalCopyright" "Apache License 2.0"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Quorvane"
    SetOutPath "$INSTDIR"
    File "${FILES}\quorvane.exe"
    File "${FILES}\guide.html"
    File "${FILES}\guide.ja.html"
    File "${FILES}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${MENU}"
    CreateShortcut "${MENU}\Quorvane.lnk" "$INSTDIR\quorvane.exe"
    CreateShortcut "${MENU}\Quorvane guide.lnk" "$INSTDIR\guide.html"

    WriteRegStr HKLM "${KEY}" "DisplayName" "Quorvane"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "Publisher" "Quorvane"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\quorvane.exe"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "${MENU}\Quorvane.lnk"
    Delete "${MENU}\Quorvane guide.lnk"
    RMDir "${MENU}"
    Delete "$INSTDIR\quorvane.exe"
    Delete "$INSTDIR\guide.html"
    Delete "$INSTDIR\guide.ja.html"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${KEY}"
SectionEnd
