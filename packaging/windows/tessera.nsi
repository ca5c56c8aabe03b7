; The installer of Tessera for 64-bit Windows, built on Linux with NSIS
; (scripts/windows-package). It installs for the user alone, without
; administrator rights, into the user's local programs folder: the folder next
; to tessera.exe must stay writable, since the configurations (PROJECTS), the
; firmware image (MASTER) and the settings (Tessera.xml) live there. An update
; over an installation replaces the program's files only; the uninstaller
; keeps the user's files unless asked to remove them.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=1.001 -DVERSION_NUMBERS=1.1.0.0
;          -DSOURCE=folder -DFILES=files.nsh -DICON=tessera.ico -DOUTFILE=setup.exe
;          [-DSIGN_COMMAND=command] tessera.nsi
; FILES names the list of the program's files and folders (windows-package
; writes it from SOURCE): !insertmacro TESSERA_FILE/TESSERA_FOLDER lines.

; A 64-bit installer for the 64-bit program: Windows itself refuses to start
; it on a 32-bit system.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS Win10
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh

!define PRODUCT "Tessera"
!define MAKER "www.vkconv.example"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessera"
; Windows 10 version 1809, the oldest Windows Qt 6.4 runs on.
!define MINIMUM_BUILD 17763

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An update goes where the installed version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${MAKER}"

!ifdef SIGN_COMMAND
  ; The uninstaller is written by the installer: it is signed here, as it is made.
  !uninstfinalize '${SIGN_COMMAND} "%1"' = 0
!endif

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tessera.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Tessera.html"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the user's language when it is one of the program's.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"

LangString TooOld ${LANG_ENGLISH} "${PRODUCT} needs 64-bit Windows 10 (version 1809 or later) or Windows 11."
LangString TooOld ${LANG_GERMAN} "${PRODUCT} benötigt Windows 10 (64 Bit, Version 1809 oder neuer) oder Windows 11."
LangString TooOld ${LANG_SPANISH} "${PRODUCT} necesita Windows 10 de 64 bits (versión 1809 o posterior) o Windows 11."
LangString TooOld ${LANG_FRENCH} "${PRODUCT} nécessite Windows 10 64 bits (version 1809 ou ultérieure) ou Windows 11."
LangString TooOld ${LANG_ITALIAN} "${PRODUCT} richiede Windows 10 a 64 bit (versione 1809 o successiva) o Windows 11."
LangString DataSection ${LANG_ENGLISH} "My configurations"
LangString DataSection ${LANG_GERMAN} "Meine Konfigurationen"
LangString DataSection ${LANG_SPANISH} "Mis configuraciones"
LangString DataSection ${LANG_FRENCH} "Mes configurations"
LangString DataSection ${LANG_ITALIAN} "Le mie configurazioni"
LangString DataHint ${LANG_ENGLISH} "PROJECTS (the configurations), MASTER (the firmware image), Tessera.xml (the settings) and the update program. Unticked, they stay in the folder for the next installation."
LangString DataHint ${LANG_GERMAN} "PROJECTS (die Konfigurationen), MASTER (das Firmware-Abbild), Tessera.xml (die Einstellungen) und das Update-Programm. Nicht angehakt bleiben sie für die nächste Installation im Ordner."
LangString DataHint ${LANG_SPANISH} "PROJECTS (las configuraciones), MASTER (la imagen del firmware), Tessera.xml (los ajustes) y el programa de actualización. Sin marcar, se quedan en la carpeta para la próxima instalación."
LangString DataHint ${LANG_FRENCH} "PROJECTS (les configurations), MASTER (l'image du firmware), Tessera.xml (les réglages) et le programme de mise à jour. Non cochés, ils restent dans le dossier pour la prochaine installation."
LangString DataHint ${LANG_ITALIAN} "PROJECTS (le configurazioni), MASTER (l'immagine del firmware), Tessera.xml (le impostazioni) e il programma di aggiornamento. Se non selezionati, restano nella cartella per la prossima installazione."
LangString ProgramHint ${LANG_ENGLISH} "The program's own files, the Start menu entry and the entry in Apps & features."
LangString ProgramHint ${LANG_GERMAN} "Die Dateien des Programms, der Eintrag im Startmenü und der Eintrag in Apps & Features."
LangString ProgramHint ${LANG_SPANISH} "Los archivos del programa, la entrada del menú Inicio y la entrada en Aplicaciones y características."
LangString ProgramHint ${LANG_FRENCH} "Les fichiers du programme, l'entrée du menu Démarrer et l'entrée dans Applications et fonctionnalités."
LangString ProgramHint ${LANG_ITALIAN} "I file del programma, la voce del menu Start e la voce in App e funzionalità."

; One shipped file or folder, relative to the installation folder.
!macro TESSERA_FILE_REMOVE path
  Delete "$INSTDIR\${path}"
!macroend
!macro TESSERA_FOLDER_REMOVE path
  RMDir "$INSTDIR\${path}"
!macroend

Function .onInit
  ${IfNot} ${AtLeastBuild} ${MINIMUM_BUILD}
    MessageBox MB_ICONSTOP|MB_OK "$(TooOld)" /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Section "${PRODUCT}" ProgramSection
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; The files an earlier version shipped and this one no longer does stay;
  ; the user's own files (PROJECTS, MASTER, Tessera.xml, the update program,
  ; further language files) are never touched.
  File /r "${SOURCE}\*.*"
  CreateDirectory "$INSTDIR\PROJECTS"
  CreateDirectory "$INSTDIR\MASTER"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The Start menu of this user; the program starts in its own folder.
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tessera.exe" "" "$INSTDIR\tessera.exe" 0 \
    SW_SHOWNORMAL "" "Configurator VK31840 - BACnet Master / CAN"

  ; Apps & features, for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tessera.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://${MAKER}/"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "un.${PRODUCT}" UninstallProgramSection
  SectionIn RO
  !define TESSERA_FILE "!insertmacro TESSERA_FILE_REMOVE"
  !define TESSERA_FOLDER "!insertmacro TESSERA_FOLDER_REMOVE"
  !include "${FILES}"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Gone only when nothing of the user's is left in it.
  RMDir "$INSTDIR"
SectionEnd

; The user's files, a component of their own that is off unless ticked on the
; uninstaller's page or given as /REMOVEDATA (with /S: a silent removal of
; everything).
Section /o "un.$(DataSection)" UninstallDataSection
  RMDir /r "$INSTDIR\PROJECTS"
  RMDir /r "$INSTDIR\MASTER"
  Delete "$INSTDIR\Tessera.xml"
  Delete "$INSTDIR\TCP_31840_Update.exe"
  RMDir "$INSTDIR\LANGUAGE"
  RMDir "$INSTDIR"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UninstallProgramSection} "$(ProgramHint)"
  !insertmacro MUI_DESCRIPTION_TEXT ${UninstallDataSection} "$(DataHint)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UninstallDataSection} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
