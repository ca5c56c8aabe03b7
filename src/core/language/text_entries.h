#pragma once

#include <array>

#include "core/language/text_entry.h"

namespace tessera {

// Every string-table entry the code uses, by name. Numbers 46 to 49 and 51
// to 59 (messages of the main window and the checks), 60 to 89 and 92 to 95 (the
// commissioning report), 590 (communication settings window), 680, 681 and
// 692 to 696 (BACnet access window), 718 to 726 (EDE import), 1059 to 1061
// and 1162 to 1164 (frame windows), 2316 to 2321 and 2330 to 2335 (update
// window), 2403 (pasting cells), 2405 to 2422 (tables to and from
// spreadsheets), 2440 to 2479 (files that are no well-formed XML or are not
// read), 2480 to 2496 (the EDE import's devices, the positions an import
// used), 2500 to 2540 (the exchange memory map), 2550 to 2562 (values the
// compiler would read otherwise), 2570 to 2599 (the update wait, written
// files, the examples, singular forms of counted messages), 2600 to 2629
// (tables as workbooks), 2630 to 2669 (finding devices on the network) and
// 2670 to 2699 (CAN databases) are our own; every other number is the converter's.
// clang-format off
#define TESSERA_TEXT_ENTRIES(X)                                                                                        \
    /* Main window */                                                                                                  \
    X(Begin, 0)                                                                                                        \
    X(Step1, 1) /* .. Step6 at 6 */                                                                                    \
    X(NoConfigurationOpened, 9)                                                                                        \
    X(UseStep1, 10)                                                                                                    \
    X(OpenedConfiguration, 11)                                                                                         \
    X(InformationHint, 12)                                                                                             \
    X(OptionsHint, 13)                                                                                                 \
    X(CloseConfiguratorHint, 14)                                                                                       \
    X(NewConfiguration, 15)                                                                                            \
    X(OpenConfiguration, 16)                                                                                           \
    X(UpdateDevice, 17)                                                                                                \
    X(ProjectNotValid, 18)                                                                                             \
    X(NewVersionAvailable, 19)                                                                                         \
    X(SetCommunication, 20)                                                                                            \
    X(SetBacnetAccess, 21)                                                                                             \
    X(ReceiveFrames, 24)                                                                                               \
    X(SendFrames, 26)                                                                                                  \
    X(BanksError, 44)                                                                                                  \
    X(ConfigurationFolderMissing, 46)                                                                                  \
    X(IgnoredCanFrames, 47)                                                                                            \
    X(IgnoredBacnetRequests, 48)                                                                                       \
    X(IgnoredDestinationBytes, 49)                                                                                     \
    X(BankFilesMismatched, 51)                                                                                         \
    X(BankFilesMismatchedNew, 52)                                                                                      \
    X(BankFilesMismatchedOld, 53)                                                                                      \
    X(BacnetTypeOutsideRange, 54)                                                                                      \
    X(ConfigurationNotLocked, 55)                                                                                      \
    X(ConfigurationBusy, 56)                                                                                           \
    X(ConfigurationBusyProcess, 57)                                                                                    \
    X(ConfigurationBusyEnd, 58)                                                                                        \
    X(ConfigurationBusyUnknown, 59)                                                                                    \
    X(ReportButton, 60)                                                                                                \
    X(ReportHint, 61)                                                                                                  \
    X(ReportDialogTitle, 62)                                                                                           \
    X(ReportHtmlFiles, 63)                                                                                             \
    X(ReportPdfFiles, 64)                                                                                              \
    X(ReportTitle, 65)                                                                                                 \
    X(ReportConfiguration, 66)                                                                                         \
    X(ReportDate, 67)                                                                                                  \
    X(ReportSettings, 68)                                                                                              \
    X(ReportEnabledRows, 69)                                                                                           \
    X(ReportNoRows, 70)                                                                                                \
    X(ReportMemory, 71)                                                                                                \
    X(ReportNone, 72)                                                                                                  \
    X(ReportUnreadable, 73)                                                                                            \
    X(ReportGateway, 74)                                                                                               \
    X(ReportWritten, 75)                                                                                               \
    X(ReportSite, 76)                                                                                                  \
    X(ReportCustomer, 77)                                                                                              \
    X(ReportTechnician, 78)                                                                                            \
    X(ReportBanks, 79)                                                                                                 \
    X(ReportBankFile, 80)                                                                                              \
    X(ReportBankWritten, 81)                                                                                           \
    X(ReportBankBytes, 82)                                                                                             \
    X(ReportBankCrc, 83)                                                                                               \
    X(ReportNoBanks, 84)                                                                                               \
    X(ReportBanksMatch, 85)                                                                                            \
    X(ReportBanksDiffer, 86)                                                                                           \
    X(ReportBankNotWritten, 87)                                                                                        \
    X(ReportDetailsHint, 88)                                                                                           \
    X(ReportDetailsNotSaved, 89)                                                                                       \
    X(OfferExamples, 90)                                                                                               \
    X(ExamplesNotCopied, 91)                                                                                           \
    X(ReportMilliseconds, 92)                                                                                          \
    X(ReportProgram, 93)                                                                                               \
    X(ReportCrcNote, 94)                                                                                               \
    X(ReportWriteButton, 95)                                                                                           \
    /* New configuration */                                                                                            \
    X(NewProjectCaption, 100)                                                                                          \
    X(NewProjectDescription, 101)                                                                                      \
    X(NewProjectNameLabel, 102)                                                                                        \
    X(NewProjectOk, 103)                                                                                               \
    X(NewProjectCancel, 104)                                                                                           \
    X(NameNotValid, 105)                                                                                               \
    X(NameAlreadyExists, 106)                                                                                          \
    X(NameEmpty, 107)                                                                                                  \
    /* Open configuration */                                                                                           \
    X(OpenConfCaption, 200)                                                                                            \
    X(OpenConfDescription, 201)                                                                                        \
    X(OpenConfListLabel, 202)                                                                                          \
    X(OpenConfOk, 203)                                                                                                 \
    X(OpenConfCancel, 204)                                                                                             \
    /* Options */                                                                                                      \
    X(OptionsCaption, 300)                                                                                             \
    X(OptionsDescription, 301)                                                                                         \
    X(LanguageTab, 302)                                                                                                \
    X(ConnectionOptionsTab, 303)                                                                                       \
    X(SelectedLanguage, 304)                                                                                           \
    X(PageCaption, 305)                                                                                                \
    X(PageOf, 306)                                                                                                     \
    X(PreviousLanguagePage, 307)                                                                                       \
    X(NextLanguagePage, 308)                                                                                           \
    X(EnableInternet, 309)                                                                                             \
    X(CheckUpdateAtStart, 310)                                                                                         \
    X(CheckAvailableUpdate, 311)                                                                                       \
    X(OptionsOk, 312)                                                                                                  \
    X(OptionsCancel, 313)                                                                                              \
    X(OptionsNewVersionAvailable, 314)                                                                                 \
    X(NoUpdateAvailable, 315)                                                                                          \
    X(ChangeLanguageFrom, 316)                                                                                         \
    X(ChangeLanguageTo, 317)                                                                                           \
    X(ChangeLanguageEnd, 318)                                                                                          \
    X(SoftwareSettingsTab, 319)                                                                                        \
    X(JumpTableSwitch, 320)                                                                                            \
    X(AutoSizeSwitch, 321)                                                                                             \
    /* Communication settings */                                                                                       \
    X(ParGenCaption, 400)                                                                                              \
    X(ParGenDescription, 401)                                                                                          \
    X(ParGenOk, 402)                                                                                                   \
    X(ParGenCancel, 403)                                                                                               \
    X(BacnetTypeGroup, 404)                                                                                            \
    X(BacnetTypeLabel, 405)                                                                                            \
    X(BacnetGroup, 406)                                                                                                \
    X(IpAddressLabel, 407)                                                                                             \
    X(SubnetMaskLabel, 408)                                                                                            \
    X(GatewayLabel, 409)                                                                                               \
    X(PortLabel, 410)                                                                                                  \
    X(IpDeviceNameLabel, 411)                                                                                          \
    X(IpDeviceInstanceLabel, 412)                                                                                      \
    X(SerialGroup, 413)                                                                                                \
    X(SerialBaudLabel, 414)                                                                                            \
    X(SerialParityLabel, 415)                                                                                          \
    X(SerialDeviceNameLabel, 416)                                                                                      \
    X(MacAddressLabel, 417)                                                                                            \
    X(MaxMasterLabel, 418)                                                                                             \
    X(MaxInfoFramesLabel, 424)                                                                                         \
    X(IpAddress1Error, 425) /* .. octet 4 at 428 */                                                                    \
    X(SubnetMask1Error, 429) /* .. 432 */                                                                              \
    X(Gateway1Error, 433) /* .. 436 */                                                                                 \
    X(PortError, 437)                                                                                                  \
    X(IpDeviceInstanceError, 438)                                                                                      \
    X(MacAddressError, 439)                                                                                            \
    X(MaxMasterError, 440)                                                                                             \
    X(MaxInfoFramesError, 441)                                                                                         \
    X(ExitWithoutSaving, 443)                                                                                          \
    X(EthernetUpdateGroup, 444)                                                                                        \
    X(CollapseHint, 445)                                                                                               \
    X(ExpandHint, 446)                                                                                                 \
    X(CanGroup, 462)                                                                                                   \
    X(CanBaudLabel, 463)                                                                                               \
    X(SerialDeviceInstanceLabel, 556)                                                                                  \
    X(SerialDeviceInstanceError, 557)                                                                                  \
    X(ParGenOverwriteQuestion, 590)                                                                                    \
    /* BACnet access: window */                                                                                        \
    X(BacnetAccessCaption, 600)                                                                                        \
    X(BacnetAccessDescription, 601)                                                                                    \
    X(BacnetOk, 602)                                                                                                   \
    X(BacnetCancel, 603)                                                                                               \
    X(BacnetDeleteRow, 604)                                                                                            \
    X(BacnetInsertRow, 605)                                                                                            \
    X(BacnetReadTab, 606)                                                                                              \
    X(BacnetWriteTab, 607)                                                                                             \
    /* BACnet access: column titles */                                                                                 \
    X(ReadNumberTitle, 608)                                                                                            \
    X(ReadIpAddressTitle, 609)                                                                                         \
    X(ReadSlaveIdTitle, 610)                                                                                           \
    X(ReadObjectTypeTitle, 611)                                                                                        \
    X(ReadInstanceTitle, 612)                                                                                          \
    X(ReadPropertyTitle, 613)                                                                                          \
    X(ReadNumByteTitle, 614)                                                                                           \
    X(ReadPollTimeTitle, 615)                                                                                          \
    X(ReadMaxErrorTitle, 616)                                                                                          \
    X(ReadPositionTitle, 617)                                                                                          \
    X(ReadStartBitTitle, 618)                                                                                          \
    X(ReadMnemonicTitle, 619)                                                                                          \
    X(WriteNumberTitle, 620)                                                                                           \
    X(WriteIpAddressTitle, 621)                                                                                        \
    X(WriteSlaveIdTitle, 622)                                                                                          \
    X(WriteObjectTypeTitle, 623)                                                                                       \
    X(WriteDataTypeTitle, 624)                                                                                         \
    X(WriteInstanceTitle, 625)                                                                                         \
    X(WritePropertyTitle, 626)                                                                                         \
    X(WritePriorityTitle, 627)                                                                                         \
    X(WriteNumByteTitle, 628)                                                                                          \
    X(WriteOnChangeTitle, 629)                                                                                         \
    X(WriteOnTimerTitle, 630)                                                                                          \
    X(WritePollTimeTitle, 631)                                                                                         \
    X(WriteMaxErrorTitle, 632)                                                                                         \
    X(WritePositionTitle, 633)                                                                                         \
    X(WriteStartBitTitle, 634)                                                                                         \
    X(WriteMnemonicTitle, 635)                                                                                         \
    X(ReadEnableDestinationTitle, 662)                                                                                 \
    X(ReadDestinationNetworkTitle, 663)                                                                                \
    X(ReadDestinationLengthTitle, 664)                                                                                 \
    X(ReadDestinationAddressTitle, 665)                                                                                \
    X(WriteEnableDestinationTitle, 666)                                                                                \
    X(WriteDestinationNetworkTitle, 667)                                                                               \
    X(WriteDestinationLengthTitle, 668)                                                                                \
    X(WriteDestinationAddressTitle, 669)                                                                               \
    X(ReadEnableTitle, 690)                                                                                            \
    X(WriteEnableTitle, 691)                                                                                           \
    /* BACnet access: questions, messages and hints */                                                                 \
    X(BacnetDeleteQuestion, 636)                                                                                       \
    X(ReadErrorRow, 637)                                                                                               \
    X(ReadIpAddressError, 638)                                                                                         \
    X(ReadSlaveIdError, 639)                                                                                           \
    X(ReadObjectTypeError, 640)                                                                                        \
    X(ReadInstanceError, 641)                                                                                          \
    X(ReadPropertyError, 642)                                                                                          \
    X(ReadNumByteError, 643)                                                                                           \
    X(ReadPollTimeError, 644)                                                                                          \
    X(ReadMaxErrorError, 645)                                                                                          \
    X(WriteErrorRow, 646)                                                                                              \
    X(WriteIpAddressError, 647)                                                                                        \
    X(WriteSlaveIdError, 648)                                                                                          \
    X(WriteObjectTypeError, 649)                                                                                       \
    X(WriteInstanceError, 650)                                                                                         \
    X(WritePropertyError, 651)                                                                                         \
    X(WriteDataTypeError, 652)                                                                                         \
    X(WritePriorityError, 653)                                                                                         \
    X(WriteNumByteError, 654)                                                                                          \
    X(WritePollTimeError, 655)                                                                                         \
    X(WriteMaxErrorError, 656)                                                                                         \
    X(SelectBacnetType, 657)                                                                                           \
    X(WriteExpectedDataType, 658)                                                                                      \
    X(ImportEde, 659)                                                                                                  \
    X(ReadDestinationNetworkError, 670)                                                                                \
    X(ReadDestinationLengthError, 671)                                                                                 \
    X(ReadDestinationByteError, 672)                                                                                   \
    X(ReadDestinationWordError, 673)                                                                                   \
    X(ReadDestinationIpPortError, 674)                                                                                 \
    X(WriteDestinationNetworkError, 675)                                                                               \
    X(WriteDestinationLengthError, 676)                                                                                \
    X(WriteDestinationByteError, 677)                                                                                  \
    X(WriteDestinationWordError, 678)                                                                                  \
    X(WriteDestinationIpPortError, 679)                                                                                \
    X(ReadDestinationAddressEmpty, 680)                                                                                \
    X(WriteDestinationAddressEmpty, 681)                                                                               \
    X(ReadDestinationListedByteError, 682)                                                                             \
    X(WriteDestinationListedByteError, 683)                                                                            \
    X(ReadDestinationTooManyBytes, 684)                                                                                \
    X(WriteDestinationTooManyBytes, 685)                                                                               \
    X(ReadDestinationLengthNotListed, 686)                                                                             \
    X(WriteDestinationLengthNotListed, 687)                                                                            \
    X(ReadDestinationTooFewBytes, 688)                                                                                 \
    X(WriteDestinationTooFewBytes, 689)                                                                                \
    X(BacnetDiscardQuestion, 692)                                                                                      \
    X(BacnetOverwriteQuestion, 693)                                                                                    \
    X(ReadRowsNotLoaded, 694)                                                                                          \
    X(WriteRowsNotLoaded, 695)                                                                                         \
    X(ReadValueSizeHint, 696)                                                                                          \
    /* EDE import */                                                                                                   \
    X(EdeCaption, 700)                                                                                                 \
    X(EdeDescription, 701)                                                                                             \
    X(EdeOk, 702)                                                                                                      \
    X(EdeCancel, 703)                                                                                                  \
    X(EdeNumberTitle, 704)                                                                                             \
    X(EdeImportTitle, 705)                                                                                             \
    X(EdeReadTitle, 706)                                                                                               \
    X(EdeWriteTitle, 707)                                                                                              \
    X(EdeNameTitle, 708)                                                                                               \
    X(EdeObjectTypeTitle, 709)                                                                                         \
    X(EdeInstanceTitle, 710)                                                                                           \
    X(EdeDescriptionTitle, 711)                                                                                        \
    X(EdeCommandableTitle, 712)                                                                                        \
    X(EdeErrorLine, 713)                                                                                               \
    X(EdeOnlyRead, 714)                                                                                                \
    X(EdeDeviceLabel, 715)                                                                                             \
    X(EdeIpAddressError, 716)                                                                                          \
    X(EdeSlaveIdError, 717)                                                                                            \
    X(EdeCannotOpen, 718)                                                                                              \
    X(EdeNoStart, 720)                                                                                                 \
    X(EdeNoListedObject, 722)                                                                                          \
    X(EdeObjectsNotAdded, 723)                                                                                         \
    X(EdeFilterLabel, 724)                                                                                             \
    X(EdeUnkeepableLine, 725)                                                                                          \
    X(EdeUnkeepableCharacter, 726)                                                                                     \
    /* Receive CAN frames */                                                                                           \
    X(ReceiveCaption, 1000)                                                                                            \
    X(ReceiveDescription, 1001)                                                                                        \
    X(ReceiveOk, 1002)                                                                                                 \
    X(ReceiveCancel, 1003)                                                                                             \
    X(ReceiveDeleteRow, 1004)                                                                                          \
    X(ReceiveInsertRow, 1005)                                                                                          \
    X(ReceiveCopyRow, 1006)                                                                                            \
    X(ReceivePasteRow, 1007)                                                                                           \
    X(ReceiveNumberTitle, 1008)                                                                                        \
    X(ReceiveEnableTitle, 1009)                                                                                        \
    X(ReceiveCobIdTitle, 1010)                                                                                         \
    X(ReceiveTypeTitle, 1011)                                                                                          \
    X(ReceiveDimensionTitle, 1012)                                                                                     \
    X(ReceiveTimeOutTitle, 1013)                                                                                       \
    X(ReceiveByte1Title, 1014) /* .. Byte8 at 1021 */                                                                  \
    X(ReceiveMnemonicTitle, 1022)                                                                                      \
    X(ReceiveOkHint, 1023)                                                                                             \
    X(ReceiveCancelHint, 1024)                                                                                         \
    X(ReceiveDeleteRowHint, 1025)                                                                                      \
    X(ReceiveInsertRowHint, 1026)                                                                                      \
    X(ReceiveCopyRowHint, 1027)                                                                                        \
    X(ReceivePasteRowHint, 1028)                                                                                       \
    X(ReceiveEnableHint, 1029)                                                                                         \
    X(ReceiveCobIdHint, 1030)                                                                                          \
    X(ReceiveTypeHint, 1031)                                                                                           \
    X(ReceiveDimensionHint, 1032)                                                                                      \
    X(ReceiveTimeOutHint, 1034)                                                                                        \
    X(ReceiveByte1Hint, 1035) /* .. Byte8 at 1042 */                                                                   \
    X(ReceiveMnemonicHint, 1043)                                                                                       \
    X(ReceiveErrorRow, 1044)                                                                                           \
    X(ReceiveCobId11BitsError, 1045)                                                                                   \
    X(ReceiveCobId29BitsError, 1046)                                                                                   \
    X(ReceiveDimensionError, 1047)                                                                                     \
    X(ReceiveTimeOutError, 1048)                                                                                       \
    X(ReceiveByte1Error, 1049)                                                                                         \
    X(ReceiveOrNone, 1050)                                                                                             \
    X(ReceiveByte2Error, 1051) /* .. Byte8 at 1057 */                                                                  \
    X(ReceiveDeleteQuestion, 1058)                                                                                     \
    X(ReceiveDiscardQuestion, 1059)                                                                                    \
    X(ReceiveOverwriteQuestion, 1060)                                                                                  \
    X(ReceiveRowsNotLoaded, 1061)                                                                                      \
    /* Transmit CAN frames */                                                                                          \
    X(TransmitCaption, 1100)                                                                                           \
    X(TransmitDescription, 1101)                                                                                       \
    X(TransmitOk, 1102)                                                                                                \
    X(TransmitCancel, 1103)                                                                                            \
    X(TransmitDeleteRow, 1104)                                                                                         \
    X(TransmitInsertRow, 1105)                                                                                         \
    X(TransmitCopyRow, 1106)                                                                                           \
    X(TransmitPasteRow, 1107)                                                                                          \
    X(TransmitNumberTitle, 1108)                                                                                       \
    X(TransmitEnableTitle, 1109)                                                                                       \
    X(TransmitCobIdTitle, 1110)                                                                                        \
    X(TransmitTypeTitle, 1111)                                                                                         \
    X(TransmitDimensionTitle, 1112)                                                                                    \
    X(TransmitOnChangeTitle, 1113)                                                                                     \
    X(TransmitOnTimerTitle, 1114)                                                                                      \
    X(TransmitTimeTitle, 1115)                                                                                         \
    X(TransmitByte1Title, 1116) /* .. Byte8 at 1123 */                                                                 \
    X(TransmitMnemonicTitle, 1124)                                                                                     \
    X(TransmitOkHint, 1125)                                                                                            \
    X(TransmitCancelHint, 1126)                                                                                        \
    X(TransmitDeleteRowHint, 1127)                                                                                     \
    X(TransmitInsertRowHint, 1128)                                                                                     \
    X(TransmitCopyRowHint, 1129)                                                                                       \
    X(TransmitPasteRowHint, 1130)                                                                                      \
    X(TransmitEnableHint, 1131)                                                                                        \
    X(TransmitCobIdHint, 1132)                                                                                         \
    X(TransmitTypeHint, 1133)                                                                                          \
    X(TransmitDimensionHint, 1134)                                                                                     \
    X(TransmitOnChangeHint, 1135)                                                                                      \
    X(TransmitOnTimerHint, 1136)                                                                                       \
    X(TransmitTimeHint, 1137)                                                                                          \
    X(TransmitByte1Hint, 1138) /* .. Byte8 at 1145 */                                                                  \
    X(TransmitMnemonicHint, 1146)                                                                                      \
    X(TransmitErrorRow, 1147)                                                                                          \
    X(TransmitCobId11BitsError, 1148)                                                                                  \
    X(TransmitCobId29BitsError, 1149)                                                                                  \
    X(TransmitDimensionError, 1150)                                                                                    \
    X(TransmitTimeError, 1151)                                                                                         \
    X(TransmitByte1Error, 1152)                                                                                        \
    X(TransmitOrNone, 1153)                                                                                            \
    X(TransmitByte2Error, 1154) /* .. Byte8 at 1160 */                                                                 \
    X(TransmitDeleteQuestion, 1161)                                                                                    \
    X(TransmitDiscardQuestion, 1162)                                                                                   \
    X(TransmitOverwriteQuestion, 1163)                                                                                 \
    X(TransmitRowsNotLoaded, 1164)                                                                                     \
    /* Update window */                                                                                                \
    X(UpdateCaption, 2300)                                                                                             \
    X(InsertIpAddress, 2301)                                                                                           \
    X(CheckConnection, 2302)                                                                                           \
    X(PingButton, 2303)                                                                                                \
    X(UpdateCancel, 2304)                                                                                              \
    X(UpdateNext, 2305)                                                                                                \
    X(UpdateOptions, 2306)                                                                                             \
    X(FirmwareBox, 2307)                                                                                               \
    X(ReadFirmwareBox, 2308)                                                                                           \
    X(ConfigurationBox, 2309)                                                                                          \
    X(ReadConfigurationBox, 2310)                                                                                      \
    X(ExecuteUpdate, 2311)                                                                                             \
    X(DeviceFound, 2312)                                                                                               \
    X(DeviceNotFound, 2313)                                                                                            \
    X(CheckIpAddress, 2314)                                                                                            \
    X(DeviceNotInNetwork, 2315)                                                                                        \
    X(PingNotPermitted, 2316)                                                                                          \
    X(PingNotPermittedReason, 2317)                                                                                    \
    X(PingRunning, 2318)                                                                                               \
    X(UpdateProgramNotStarted, 2319)                                                                                   \
    X(UpdateProgramRunning, 2320)                                                                                      \
    X(UpdateArgumentSplit, 2321)                                                                                       \
    X(ExecuteUpdateConfiguration, 2330)                                                                                \
    X(ExecuteUpdateBoth, 2331)                                                                                         \
    X(ExecuteReadFirmware, 2332)                                                                                       \
    X(ExecuteReadConfiguration, 2333)                                                                                  \
    X(ExecuteReadBoth, 2334)                                                                                           \
    X(ExecuteNothingChosen, 2335)                                                                                      \
    /* Table rows and cells */                                                                                         \
    X(RowAlreadyUsed, 2400)                                                                                            \
    X(CopiedRowDoesNotFit, 2401)                                                                                       \
    X(CopyRowFirst, 2402)                                                                                              \
    X(PastedValuesRefused, 2403)                                                                                       \
    /* Tables to and from spreadsheets */                                                                              \
    X(ExportButton, 2405)                                                                                              \
    X(ExportHint, 2406)                                                                                                \
    X(ImportButton, 2407)                                                                                              \
    X(ImportHint, 2408)                                                                                                \
    X(ExportDialogTitle, 2409)                                                                                         \
    X(ImportDialogTitle, 2410)                                                                                         \
    X(CsvFiles, 2411)                                                                                                  \
    X(ImportReplaceOrAppend, 2412)                                                                                     \
    X(ImportReplace, 2413)                                                                                             \
    X(ImportAppend, 2414)                                                                                              \
    X(ImportCancel, 2415)                                                                                              \
    X(ImportUnknownTitle, 2416)                                                                                        \
    X(ImportTitleTwice, 2417)                                                                                          \
    X(ImportTooManyValues, 2418)                                                                                       \
    X(ImportRowsDropped, 2419)                                                                                         \
    X(ImportNoRows, 2420)                                                                                              \
    X(ImportUnkeepableCharacter, 2421)                                                                                 \
    X(ImportUnkeepableField, 2422)                                                                                     \
    /* Why a configuration file is no well-formed XML */                                                               \
    X(XmlAtOffset, 2440)                                                                                               \
    X(XmlBadDeclaration, 2441)                                                                                         \
    X(XmlBadComment, 2442)                                                                                             \
    X(XmlBadCdata, 2443)                                                                                               \
    X(XmlBadDoctype, 2444)                                                                                             \
    X(XmlBadText, 2445)                                                                                                \
    X(XmlBadStartTag, 2446)                                                                                            \
    X(XmlBadAttribute, 2447)                                                                                           \
    X(XmlBadEndTag, 2448)                                                                                              \
    X(XmlTagsMismatch, 2449)                                                                                           \
    X(XmlNoDocumentElement, 2450)                                                                                      \
    X(XmlUnknownTag, 2451)                                                                                             \
    X(XmlOutOfMemory, 2452)                                                                                            \
    X(XmlSecondRoot, 2453)                                                                                             \
    X(XmlTextOutsideRoot, 2454)                                                                                        \
    X(XmlNoRoot, 2455)                                                                                                 \
    X(XmlNulCharacter, 2456)                                                                                           \
    X(XmlUndefinedEntity, 2457)                                                                                        \
    X(XmlBadCharacterReference, 2458)                                                                                  \
    X(XmlDuplicateAttribute, 2459)                                                                                     \
    /* Why a file is not read, in the program's own words */                                                           \
    X(ReasonByte, 2460)                                                                                                \
    X(ReasonNotUtf8, 2461)                                                                                             \
    X(ReasonTheEncoding, 2462)                                                                                         \
    X(ReasonEncodingNotRead, 2463)                                                                                     \
    X(ReasonFileDeclares, 2464)                                                                                        \
    X(ReasonButUtf8Mark, 2465)                                                                                         \
    X(ReasonNoCharacterOf, 2466)                                                                                       \
    X(ReasonControlCharacterIn, 2467)                                                                                  \
    X(ReasonThenWindows1252, 2468)                                                                                     \
    X(ReasonNamesDifferInCase, 2469)                                                                                   \
    X(ReasonSwitchUnderWay, 2470)                                                                                      \
    X(ReasonFolderNotFile, 2471)                                                                                       \
    X(ReasonFifoNotFile, 2472)                                                                                         \
    X(ReasonSocketNotFile, 2473)                                                                                       \
    X(ReasonCharacterDeviceNotFile, 2474)                                                                              \
    X(ReasonBlockDeviceNotFile, 2475)                                                                                  \
    X(ReasonNotRegularFile, 2476)                                                                                      \
    X(ReasonLargerThan, 2477)                                                                                          \
    X(ReasonBytes, 2478)                                                                                               \
    X(ReasonDanglingLink, 2479)                                                                                        \
    /* The EDE import's devices and the positions an import used */                                                    \
    X(ValuesAt, 2480)                                                                                                  \
    X(ValuesAtJoin, 2481)                                                                                              \
    X(ValuesAtLastJoin, 2482)                                                                                          \
    X(EdeReadRequestsAnd, 2483)                                                                                        \
    X(EdeReadRequestAnd, 2484)                                                                                         \
    X(EdeWriteRequestsAdded, 2485)                                                                                     \
    X(EdeWriteRequestAdded, 2486)                                                                                      \
    X(EdeDeviceTitle, 2487)                                                                                            \
    X(EdeAllDevices, 2488)                                                                                             \
    X(EdeDeviceFilterLabel, 2489)                                                                                      \
    X(EdeIpAddressTitle, 2490)                                                                                         \
    X(EdeSlaveIdTitle, 2491)                                                                                           \
    X(EdeDeviceNamed, 2492)                                                                                            \
    X(EdeDeviceHasNoIpAddress, 2493)                                                                                   \
    X(EdeDeviceHasNoSlaveId, 2494)                                                                                     \
    X(EdeDeviceAddressWrong, 2495)                                                                                     \
    X(EdeNoDeviceInstance, 2496)                                                                                       \
    /* Exchange memory map */                                                                                          \
    X(MemoryMapButton, 2500)                                                                                           \
    X(MemoryMapButtonHint, 2501)                                                                                       \
    X(MemoryMapCaption, 2502)                                                                                          \
    X(MemoryMapDescription, 2503)                                                                                      \
    X(MemoryReadRow, 2504)                                                                                             \
    X(MemoryWriteRow, 2505)                                                                                            \
    X(MemoryReceiveRow, 2506)                                                                                          \
    X(MemoryTransmitRow, 2507)                                                                                         \
    X(MemoryCanPrefix, 2508)                                                                                           \
    X(MemoryFrameByte, 2509)                                                                                           \
    X(MemoryRowByte, 2510)                                                                                             \
    X(MemoryRowBytes, 2511)                                                                                            \
    X(MemoryRowBit, 2512)                                                                                              \
    X(LegendFree, 2513)                                                                                                \
    X(LegendBacnetWrites, 2514)                                                                                        \
    X(LegendCanWrites, 2515)                                                                                           \
    X(LegendUnfed, 2516)                                                                                               \
    X(LegendOverlap, 2517)                                                                                             \
    X(LegendRead, 2518)                                                                                                \
    X(PanelPosition, 2519)                                                                                             \
    X(PanelWrittenBy, 2520)                                                                                            \
    X(PanelReadBy, 2521)                                                                                               \
    X(PanelUnused, 2522)                                                                                               \
    X(OverlapsTab, 2523)                                                                                               \
    X(RoutesTab, 2524)                                                                                                 \
    X(UnfedTab, 2525)                                                                                                  \
    X(BeyondTab, 2526)                                                                                                 \
    X(FreeBytes, 2527)                                                                                                 \
    X(MemoryMapClose, 2528)                                                                                            \
    X(ListPositions, 2529)                                                                                             \
    X(ListTable, 2530)                                                                                                 \
    X(ListRow, 2531)                                                                                                   \
    X(ListColumn, 2532)                                                                                                \
    X(ListValue, 2533)                                                                                                 \
    X(TableBacnetRead, 2534)                                                                                           \
    X(TableBacnetWrite, 2535)                                                                                          \
    X(TableCanReceive, 2536)                                                                                           \
    X(TableCanTransmit, 2537)                                                                                          \
    X(NewOverlapsWarning, 2538)                                                                                        \
    X(MoreOverlaps, 2539)                                                                                              \
    X(RoutesLeftOut, 2540)                                                                                             \
    /* Every value as typed: the checks of the compiler's reading, typing and pasting */                               \
    X(SwitchNotClear, 2550)                                                                                            \
    X(PositionRange, 2551)                                                                                             \
    X(StartBitRange, 2552)                                                                                             \
    X(PropertyNumberTooWide, 2553)                                                                                     \
    X(CanTypeNotListed, 2554)                                                                                          \
    X(AttributeMissing, 2555)                                                                                          \
    X(PasteLeftOut, 2556)                                                                                              \
    X(PasteRowsLeftOut, 2557)                                                                                          \
    X(PasteColumnsLeftOut, 2558)                                                                                       \
    X(RowsClosedUp, 2559)                                                                                              \
    X(UpdateRefused, 2560)                                                                                             \
    X(RowsLeftOutHeading, 2561)                                                                                        \
    X(PositionForNByte, 2562)                                                                                          \
    /* The EDE window's selection buttons, the update wait, written files, the examples */                            \
    X(EdeSelectAll, 2570)                                                                                              \
    X(EdeUnselectAll, 2571)                                                                                            \
    X(UpdateStillRunning, 2572)                                                                                        \
    X(UpdateExitCode, 2573)                                                                                            \
    X(UpdateProgramCrashed, 2574)                                                                                      \
    X(FirmwareImageMissing, 2575)                                                                                      \
    X(FileWritten, 2576)                                                                                               \
    X(OpenFolderButton, 2577)                                                                                          \
    X(FileWrittenOk, 2578)                                                                                             \
    X(NoConfigurationsHint, 2579)                                                                                      \
    X(CopyExamplesButton, 2580)                                                                                        \
    /* The singular forms of the counted messages (language/plural_forms.cpp pairs them) */                           \
    X(IgnoredCanFrame, 2581)                                                                                           \
    X(IgnoredBacnetRequest, 2582)                                                                                      \
    X(IgnoredDestinationByte, 2583)                                                                                    \
    X(ReadRowNotLoaded, 2584)                                                                                          \
    X(WriteRowNotLoaded, 2585)                                                                                         \
    X(EdeObjectNotAdded, 2586)                                                                                         \
    X(ReceiveRowNotLoaded, 2587)                                                                                       \
    X(TransmitRowNotLoaded, 2588)                                                                                      \
    X(PastedValueRefused, 2589)                                                                                        \
    X(ImportRowRead, 2590)                                                                                             \
    X(ImportRowDropped, 2591)                                                                                          \
    X(MoreOverlap, 2592)                                                                                               \
    X(RouteLeftOut, 2593)                                                                                              \
    X(PasteValueLeftOut, 2594)                                                                                         \
    X(PasteRowLeftOut, 2595)                                                                                           \
    X(PasteColumnLeftOut, 2596)                                                                                        \
    /* Tables as workbooks */                                                                                          \
    X(SheetBacnetRead, 2600)                                                                                           \
    X(SheetBacnetWrite, 2601)                                                                                          \
    X(SheetCanReceive, 2602)                                                                                           \
    X(SheetCanTransmit, 2603)                                                                                          \
    X(SheetSettings, 2604)                                                                                             \
    X(SettingsSheetNote, 2605)                                                                                         \
    X(WorkbookFiles, 2607)                                                                                             \
    X(WorkbookUnreadable, 2608)                                                                                        \
    X(WorkbookSheet, 2609)                                                                                             \
    X(WorkbookRow, 2610)                                                                                               \
    X(WorkbookColumn, 2611)                                                                                            \
    X(WorkbookDateCell, 2612)                                                                                          \
    X(WorkbookErrorCell, 2613)                                                                                         \
    X(WorkbookFormulaWithoutValue, 2614)                                                                               \
    X(WorkbookBeyondLastColumn, 2615)                                                                                  \
    X(WorkbookNoTableSheet, 2616)                                                                                      \
    X(PositionRuleOrNone, 2617)                                                                                        \
    X(PositionRule, 2618)                                                                                              \
    X(SettingsSheetSetting, 2619)                                                                                      \
    X(SettingsSheetValue, 2620)                                                                                        \
    X(WorkbookRowsDropped, 2621)                                                                                       \
    X(SpreadsheetFiles, 2622)                                                                                          \
    X(WorkbookCellTooLong, 2623)                                                                                       \
    X(WorkbookSheetNamed, 2624)                                                                                        \
    X(ImportRowWithoutKey, 2625)                                                                                       \
    X(ImportRowWithoutKeyLost, 2626)                                                                                   \
    /* Finding BACnet/IP devices and reading their objects */                                                          \
    X(FindDevices, 2630)                                                                                               \
    X(FindDevicesCaption, 2631)                                                                                        \
    X(FindDevicesDescription, 2632)                                                                                    \
    X(FindNetworkLabel, 2633)                                                                                          \
    X(FindAddressesLabel, 2634)                                                                                        \
    X(FindPortLabel, 2635)                                                                                             \
    X(FindSearch, 2636)                                                                                                \
    X(FindReadObjects, 2637)                                                                                           \
    X(FindClose, 2638)                                                                                                 \
    X(FindDeviceTitle, 2639)                                                                                           \
    X(FindAddressTitle, 2640)                                                                                          \
    X(FindVendorTitle, 2641)                                                                                           \
    X(FindMaxApduTitle, 2642)                                                                                          \
    X(FindSegmentationTitle, 2643)                                                                                     \
    X(FindMstpNote, 2644)                                                                                              \
    X(FindSearching, 2645)                                                                                             \
    X(FindReading, 2646)                                                                                               \
    X(FindDevicesAnswered, 2647)                                                                                       \
    X(FindNoDevice, 2648)                                                                                              \
    X(FindAddressesWrong, 2649)                                                                                        \
    X(FindPortWrong, 2650)                                                                                             \
    X(FindNoAnswer, 2651)                                                                                              \
    X(FindRefused, 2652)                                                                                               \
    X(FindChooseDevice, 2654)                                                                                          \
    X(SaveAsEde, 2655)                                                                                                 \
    X(SaveAsEdeTitle, 2656)                                                                                            \
    X(SaveAsEdeFailed, 2657)                                                                                           \
    X(FindNeedsIp, 2658)                                                                                               \
    X(FindCannotStart, 2659)                                                                                           \
    X(FindAllNetworks, 2660)                                                                                           \
    X(FindWarnings, 2661)                                                                                              \
    X(FindCancel, 2662)                                                                                                \
    X(FindNoObject, 2663)                                                                                              \
    X(FindRoutedLeftOut, 2664)                                                                                         \
    X(FindAddressesHint, 2665)                                                                                         \
    X(FindLocalPortLabel, 2666)                                                                                        \
    X(FindAnyFreePort, 2667)                                                                                           \
    X(FindMalformed, 2668)                                                                                             \
    X(FindMalformedRefused, 2669)                                                                                      \
    /* CAN databases (.dbc): the selection of messages, the reader's warnings */                                       \
    X(DbcTransmitTitle, 2670)                                                                                          \
    X(DbcIdentifierTitle, 2671)                                                                                        \
    X(DbcSenderTitle, 2672)                                                                                            \
    X(DbcDlcTitle, 2673)                                                                                               \
    X(DbcCycleTimeTitle, 2674)                                                                                         \
    X(DbcSignalsTitle, 2675)                                                                                           \
    X(DbcNoteTitle, 2676)                                                                                              \
    X(DbcCanFd, 2677)                                                                                                  \
    X(DbcNoDataBytes, 2678)                                                                                            \
    X(DbcSignalsLeftOut, 2679)                                                                                         \
    X(DbcMultiplexed, 2680)                                                                                            \
    X(DbcNotChoosable, 2681)                                                                                           \
    X(DbcMessageRefused, 2682)                                                                                         \
    X(DbcSignalRefused, 2683)                                                                                          \
    X(DbcSignalOutsideFrame, 2684)                                                                                     \
    X(DbcDuplicateMessage, 2685)                                                                                       \
    X(DbcUnknownMessage, 2686)                                                                                         \
    X(DbcUnknownSignal, 2687)                                                                                          \
    X(DbcStatementSkipped, 2688)                                                                                       \
    X(DbcUnknownSection, 2689)                                                                                         \
    X(DbcTooManyMessages, 2690)                                                                                        \
    X(DbcTooManySignals, 2691)                                                                                         \
    X(DbcTextShortened, 2692)                                                                                          \
    X(DbcMoreWarnings, 2693)                                                                                           \
    X(DbcCannotOpen, 2694)                                                                                             \
    X(DbcNoMessage, 2695)                                                                                              \
    X(DbcWarningsHeading, 2696)
// clang-format on

#define TESSERA_TEXT_ENUMERATOR(name, number) name = number,
// Every entry by its name; its number is the entry number.
enum class Text : int { TESSERA_TEXT_ENTRIES(TESSERA_TEXT_ENUMERATOR) };
#undef TESSERA_TEXT_ENUMERATOR

#define TESSERA_TEXT_LISTED(name, number) Text::name,
// Every named entry, for the test that each has a built-in English text. The
// element type is given: deducing it from 400 values exceeds clang's limit.
inline constexpr auto kNamedTexts = std::to_array<Text>({TESSERA_TEXT_ENTRIES(TESSERA_TEXT_LISTED)});
#undef TESSERA_TEXT_LISTED

} // namespace tessera
