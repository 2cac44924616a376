; SPDX-FileCopyrightText: 2026 Tolvane developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The installer of Tolvane for Windows, built by cmake/WindowsPackages.cmake, which hands in:
;   VERSION        the program's version (major.minor)
;   OUTFILE        the installer to write
;   ICON           the program's icon
;   SIZE_KIB       the installed size
;   INSTALL_FILES  File lines for everything in the portable folder
;   REMOVE_FILES   the matching Delete and RMDir lines, in reverse order
;
; It installs for the current user (no administrator rights needed) or, chosen on its first page or with
; /AllUsers, for everyone on the machine. /S installs or uninstalls silently. The uninstaller removes the
; files it installed, the Start-menu entry and the "Apps & features" entry, and nothing else.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "Tolvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "Tolvane developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "2026 Tolvane developers, GPL-3.0-or-later"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvane.exe"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the default; Windows set to Chinese gets the Chinese pages, as the program's
; own captions are.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Tolvane"
    ; The folder that holds the install folder may not exist yet (for one user it is
    ; %LOCALAPPDATA%\Programs, which Windows makes only when something is first installed there). If
    ; the installer makes it, the uninstaller removes it again, once it is empty.
    ${GetParent} "$INSTDIR" $0
    StrCpy $1 0
    ${IfNot} ${FileExists} "$0\*.*"
        StrCpy $1 1
    ${EndIf}
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; SetShellVarContext (set by the install mode) puts this under the user's or everyone's Start menu.
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tolvane.exe" "" "$INSTDIR\tolvane.exe" 0

    ; SHCTX is HKCU for the current user, HKLM for everyone.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tolvane developers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KIB}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeParentFolder" $1
SectionEnd

Section "Uninstall"
    ReadRegDWORD $1 SHCTX "${UNINSTALL_KEY}" "MadeParentFolder"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    !include "${REMOVE_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only once empty: whatever else a person keeps there stays.
    RMDir "$INSTDIR"
    ${If} $1 == 1
        ${GetParent} "$INSTDIR" $0
        RMDir "$0"
    ${EndIf}
SectionEnd
