#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/settings/par_gen_file.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/settings/par_gen_dialog.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using Group = ParGenGroup;

const QString kExitWithoutSaving = QStringLiteral("Do you want to exit without saving changes?");

// Runs action once the next modal dialog is up, then lets the caller exec it.
void whenModal(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

// A stored MS/TP configuration away from the defaults, so the load rewrites the controls.
const char* const kStoredMsTp = "<Par_Gen>"
                                "<BACnet_Master_Type>1</BACnet_Master_Type>"
                                "<BACnet_Master_IP1>10</BACnet_Master_IP1>"
                                "<BACnet_Master_IP4>7</BACnet_Master_IP4>"
                                "<BACnet_Master_EN_GAT>1</BACnet_Master_EN_GAT>"
                                "<BACnet_Master_Port>47809</BACnet_Master_Port>"
                                "<BACnet_Master_Ser_Baud>3</BACnet_Master_Ser_Baud>"
                                "<BACnet_Master_Ser_Par>2</BACnet_Master_Ser_Par>"
                                "<BACnet_Master_Ser_Device_Name>boiler</BACnet_Master_Ser_Device_Name>"
                                "<BACnet_Master_Ser_MAC_Address>5</BACnet_Master_Ser_MAC_Address>"
                                "<CAN_Baudrate>5</CAN_Baudrate>"
                                "</Par_Gen>";

} // namespace

class ParGenDialogTest : public WindowTestBase {
    Q_OBJECT

private:
    QString parGenPath() const { return folder_->path() + "/ParGen.xml"; }

    void writeParGen(const QByteArray& bytes)
    {
        QFile file(parGenPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readParGen() const
    {
        QFile file(parGenPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<ParGenDialog> create() { return std::make_unique<ParGenDialog>(*session_, *services_); }

    // Opens the dialog modally, runs action inside, and gives the result.
    int execWith(ParGenDialog& dialog, std::function<void()> action)
    {
        whenModal([&dialog, action] {
            action();
            // A test that leaves the window open ends it here.
            if (dialog.isVisible()) dialog.done(-1);
        });
        return dialog.exec();
    }

    static QRect groupRect(const ParGenDialog& dialog, Group group) { return dialog.groupBox(group)->geometry(); }
    static bool shown(const ParGenDialog& dialog, QWidget* widget) { return widget->isVisibleTo(&dialog); }

    // What the screen's free area cannot hold of the window's height with its
    // frame, which then scrolls.
    static int cutOf(const ParGenDialog& dialog, const ParGenLayout& layout)
    {
        const int frame = dialog.frameGeometry().height() - dialog.height();
        return std::max(0, layout.clientHeight - (dialog.screen()->availableGeometry().height() - frame));
    }

    // The window stands as the layout of its type and expanded flags places
    // it (the figures themselves are the layout's tests), less what scrolls.
    static void verifyLaidOut(const ParGenDialog& dialog)
    {
        const ParGenLayout layout = moveGroupBoxs(dialog.cbBacnetType()->currentIndex(), dialog.expanded());
        const int cut = cutOf(dialog, layout);
        const int scrollBar = cut > 0 ? dialog.groupsArea()->verticalScrollBar()->width() : 0;
        for (std::size_t i = 0; i < kParGenGroupCount; ++i) {
            const auto group = static_cast<Group>(i);
            const ParGenGroupLayout& placed = layout.group(group);
            QCOMPARE(shown(dialog, dialog.groupBox(group)), placed.visible);
            if (placed.visible) {
                QCOMPARE(groupRect(dialog, group),
                         QRect(kParGenGroupLeft, placed.top, kParGenGroupWidth, placed.height));
            }
        }
        QCOMPARE(dialog.btnOk()->y(), layout.buttonsTop - cut);
        QCOMPARE(dialog.btnCancel()->y(), layout.buttonsTop - cut);
        QCOMPARE(dialog.size(), QSize(layout.clientWidth + scrollBar, layout.clientHeight - cut));
    }

private slots:
    void init()
    {
        startSession();
        session_->context.parGenFile = pathFromUtf8(parGenPath().toStdString());
    }

    void allExpandedGroupsStandAtTheirFiguresInBothModes()
    {
        auto dialog = create();
        dialog->show();
        verifyLaidOut(*dialog);
        QVERIFY(!shown(*dialog, dialog->groupBox(Group::BacnetSerial)));
        QCOMPARE(dialog->groupBox(Group::Bacnet)->title(), QStringLiteral(" BACnet "));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Communication"));

        dialog->cbBacnetType()->setCurrentIndex(kBacnetMsTp);
        verifyLaidOut(*dialog);
        QVERIFY(shown(*dialog, dialog->groupBox(Group::BacnetSerial)));
        QCOMPARE(dialog->groupBox(Group::Bacnet)->title(), QStringLiteral(" Ethernet Update "));
        for (ParGenRow row : {ParGenRow::Port, ParGenRow::IpDeviceName, ParGenRow::IpDeviceInstance}) {
            QVERIFY(!shown(*dialog, dialog->rowControl(row)));
        }
        QVERIFY(shown(*dialog, dialog->addressEdit(AddressEdit::Gat4)));
        // The serial group's last row ends where its height was designed from.
        QCOMPARE(dialog->rowControl(ParGenRow::SerialDeviceInstance)->geometry().bottom() + 1, 268);
        // The gateway row lies inside the cut BACnet group.
        QVERIFY(dialog->addressEdit(AddressEdit::Gat4)->geometry().bottom() < 190);

        dialog->cbBacnetType()->setCurrentIndex(kBacnetIp);
        verifyLaidOut(*dialog);
        QVERIFY(!shown(*dialog, dialog->groupBox(Group::BacnetSerial)));
        QCOMPARE(dialog->groupBox(Group::Bacnet)->title(), QStringLiteral(" BACnet "));
        for (ParGenRow row : {ParGenRow::Port, ParGenRow::IpDeviceName, ParGenRow::IpDeviceInstance}) {
            QVERIFY(shown(*dialog, dialog->rowControl(row)));
        }
    }

    void collapseButtonsSitInTheCornerWithTheirHints()
    {
        auto dialog = create();
        dialog->show();
        for (std::size_t i = 0; i < kParGenGroupCount; ++i) {
            const auto group = static_cast<Group>(i);
            QCOMPARE(dialog->collapseButton(group)->geometry(), QRect(280, 10, 11, 11));
            QCOMPARE(dialog->expandButton(group)->geometry(), QRect(280, 10, 11, 11));
            QCOMPARE(dialog->collapseButton(group)->toolTip(), QStringLiteral("Collapse"));
            QCOMPARE(dialog->expandButton(group)->toolTip(), QStringLiteral("Expand"));
        }
    }

    void collapsingTheTypeGroupMovesEverythingBelowUp()
    {
        auto dialog = create();
        dialog->show();
        QTest::mouseClick(dialog->collapseButton(Group::BacnetType), Qt::LeftButton);
        QVERIFY(!dialog->expanded().bacnetType);
        verifyLaidOut(*dialog);
        QVERIFY(!shown(*dialog, dialog->cbBacnetType()));
        QVERIFY(!shown(*dialog, dialog->collapseButton(Group::BacnetType)));
        QVERIFY(shown(*dialog, dialog->expandButton(Group::BacnetType)));
        QVERIFY(!dialog->isChange());

        QTest::mouseClick(dialog->expandButton(Group::BacnetType), Qt::LeftButton);
        QVERIFY(dialog->expanded().bacnetType);
        verifyLaidOut(*dialog);
        QVERIFY(shown(*dialog, dialog->cbBacnetType()));
        QVERIFY(shown(*dialog, dialog->collapseButton(Group::BacnetType)));
        QVERIFY(!shown(*dialog, dialog->expandButton(Group::BacnetType)));
    }

    void bacnetGroupCollapsedInMsTpStaysCollapsedInBacnetIp()
    {
        auto dialog = create();
        dialog->show();
        dialog->cbBacnetType()->setCurrentIndex(kBacnetMsTp);
        QTest::mouseClick(dialog->collapseButton(Group::Bacnet), Qt::LeftButton);
        verifyLaidOut(*dialog);
        QVERIFY(!shown(*dialog, dialog->addressEdit(AddressEdit::Ip1)));

        dialog->cbBacnetType()->setCurrentIndex(kBacnetIp);
        QVERIFY(!dialog->expanded().bacnet);
        verifyLaidOut(*dialog);
        QVERIFY(!shown(*dialog, dialog->ePort()));
        QVERIFY(!shown(*dialog, dialog->addressEdit(AddressEdit::Ip1)));

        QTest::mouseClick(dialog->expandButton(Group::Bacnet), Qt::LeftButton);
        verifyLaidOut(*dialog);
        for (std::size_t row = 0; row < kParGenRowCount; ++row) {
            const auto which = static_cast<ParGenRow>(row);
            if (parGenRow(which).group == Group::Bacnet) QVERIFY(shown(*dialog, dialog->rowControl(which)));
        }
        QVERIFY(shown(*dialog, dialog->cbEnGat()));
    }

    void aCollapsedGroupIsStillCollapsedAtTheNextOpening()
    {
        auto dialog = create();
        QCOMPARE(execWith(*dialog, [&] { QTest::mouseClick(dialog->collapseButton(Group::Can), Qt::LeftButton); }), -1);
        QCOMPARE(execWith(*dialog,
                          [&] {
                              QVERIFY(!dialog->expanded().can);
                              verifyLaidOut(*dialog);
                              QVERIFY(shown(*dialog, dialog->expandButton(Group::Can)));
                              QVERIFY(!shown(*dialog, dialog->cbCanBaud()));
                          }),
                 -1);
    }

    void dotKeyMovesAlongTheAddressEditsAndIsNeverTyped()
    {
        auto dialog = create();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

        QLineEdit* ip1 = dialog->addressEdit(AddressEdit::Ip1);
        ip1->setFocus();
        ip1->clear();
        QTest::keyClicks(ip1, "192.");
        QCOMPARE(ip1->text(), QStringLiteral("192"));
        QVERIFY(dialog->addressEdit(AddressEdit::Ip2)->hasFocus());

        const struct {
            AddressEdit from;
            AddressEdit to;
        } steps[] = {{AddressEdit::Ip4, AddressEdit::Sm1},
                     {AddressEdit::Sm4, AddressEdit::Gat1},
                     {AddressEdit::Gat4, AddressEdit::Gat4}};
        for (const auto& step : steps) {
            QLineEdit* from = dialog->addressEdit(step.from);
            const QString before = from->text();
            from->setFocus();
            QTest::keyClick(from, '.');
            QVERIFY(dialog->addressEdit(step.to)->hasFocus());
            QCOMPARE(from->text(), before);
        }
        // Elsewhere the dot is an ordinary character.
        QTest::keyClicks(dialog->ePort(), ".");
        QCOMPARE(dialog->ePort()->text(), QStringLiteral("47808."));
    }

    void cancelWithoutAChangeClosesAtOnceAfterTheLoadFilledEveryControl()
    {
        writeParGen(kStoredMsTp);
        auto dialog = create();
        const int result = execWith(*dialog, [&] {
            QCOMPARE(dialog->cbBacnetType()->currentIndex(), kBacnetMsTp);
            QCOMPARE(dialog->eBacnetSerNameStation()->text(), QStringLiteral("boiler"));
            QVERIFY(dialog->cbEnGat()->isChecked());
            QVERIFY(!dialog->isChange());
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(recording->prompt.questions.isEmpty());
        QCOMPARE(readParGen(), QByteArray(kStoredMsTp));
    }

    void cancelAfterAChangeAsksAndOnlyYesCloses()
    {
        auto dialog = create();
        recording->prompt.answers = {false, true};
        const int result = execWith(*dialog, [&] {
            QTest::keyClicks(dialog->ePort(), "1");
            QVERIFY(dialog->isChange());
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->ePort()->text(), QStringLiteral("478081"));
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(recording->prompt.questions, QStringList(2, kExitWithoutSaving));
        QVERIFY(!QFile::exists(parGenPath()));

        // The next opening reloads; the cancelled edit is gone and nothing counts as changed.
        execWith(*dialog, [&] {
            QCOMPARE(dialog->ePort()->text(), QStringLiteral("47808"));
            QVERIFY(!dialog->isChange());
        });
    }

    void everyValueControlMarksAChange()
    {
        auto dialog = create();
        dialog->show();
        const std::vector<std::function<void()>> changes = {
            [&] { dialog->cbEnGat()->click(); },
            [&] { dialog->cbCanBaud()->setCurrentIndex(0); },
            [&] { dialog->cbBacnetType()->setCurrentIndex(kBacnetMsTp); },
            [&] { QTest::keyClicks(dialog->eBacnetSerId(), "1"); },
            [&] { QTest::keyClicks(dialog->addressEdit(AddressEdit::Gat3), "1"); },
        };
        for (const auto& change : changes) {
            dialog->hide();
            dialog->show();
            QVERIFY(!dialog->isChange());
            change();
            QVERIFY(dialog->isChange());
        }
        // The gateway check box leaves its edits editable either way.
        QVERIFY(dialog->addressEdit(AddressEdit::Gat1)->isEnabled());
        dialog->cbEnGat()->click();
        QVERIFY(dialog->addressEdit(AddressEdit::Gat1)->isEnabled());
    }

    void closeBoxClosesWithoutTheQuestion()
    {
        auto dialog = create();
        const int result = execWith(*dialog, [&] {
            QTest::keyClicks(dialog->ePort(), "1");
            dialog->close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(recording->prompt.questions.isEmpty());
        QVERIFY(!QFile::exists(parGenPath()));
    }

    void escapeAsksLikeCancel()
    {
        auto dialog = create();
        recording->prompt.answers = {false};
        execWith(*dialog, [&] {
            QTest::keyClicks(dialog->ePort(), "1");
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
        });
        QCOMPARE(recording->prompt.questions, QStringList{kExitWithoutSaving});
    }

    void okWithAnInvalidPortShowsItsMessageAndWritesNothing()
    {
        auto dialog = create();
        const int result = execWith(*dialog, [&] {
            dialog->ePort()->setText("10000");
            QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->ePort()->text(), QStringLiteral("10000"));
            // The keyboard is on the value in error: what is typed replaces it.
            QCOMPARE(dialog->focusWidget(), dialog->ePort());
            QTest::keyClicks(dialog->focusWidget(), "47808");
            QCOMPARE(dialog->ePort()->text(), QStringLiteral("47808"));
        });
        QCOMPARE(result, -1);
        QCOMPARE(recording->prompt.errors,
                 QStringList{"Error BACnet!! PORT must be between 0 and 65535 and different from 10000"});
        QVERIFY(!QFile::exists(parGenPath()));
    }

    void okWithValidValuesWritesTheFileAndCloses()
    {
        auto dialog = create();
        const int result = execWith(*dialog, [&] {
            dialog->addressEdit(AddressEdit::Ip4)->setText("0x1F");
            dialog->addressEdit(AddressEdit::Gat1)->setText("abc");
            dialog->ePort()->setText("65535");
            dialog->cbCanBaud()->setCurrentIndex(3);
            QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(recording->prompt.errors.isEmpty());
        const ParGenLoad saved = loadParGen(session_->context.parGenFile);
        QCOMPARE(saved.status, XmlLoadStatus::Loaded);
        ParGen expected;
        expected.setStored(ParGenField::Ip4, "0x1F");
        expected.setStored(ParGenField::Gat1, "abc");
        expected.setStored(ParGenField::Port, "65535");
        expected.setStored(ParGenField::CanBaudrate, std::to_string(3));
        QVERIFY(saved.record == expected);
        QVERIFY(readParGen().startsWith("<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type>"));
    }

    void aFailedWriteIsReportedAndTheWindowStaysOpen()
    {
        session_->context.parGenFile = pathFromUtf8((folder_->path() + "/gone/ParGen.xml").toStdString());
        auto dialog = create();
        const int result = execWith(*dialog, [&] { QTest::mouseClick(dialog->btnOk(), Qt::LeftButton); });
        QCOMPARE(result, -1);
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith(folder_->path() + "/gone/ParGen.xml: "));
        QVERIFY(recording->prompt.errors.front().size() > (folder_->path() + "/gone/ParGen.xml: ").size());
    }

    void malformedFileIsReportedAndTheDefaultsAreShown()
    {
        const QByteArray broken = "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type><BACnet_Master_Port>";
        writeParGen(broken);
        auto dialog = create();
        execWith(*dialog, [&] {
            QCOMPARE(dialog->cbBacnetType()->currentIndex(), kBacnetIp);
            QCOMPARE(dialog->ePort()->text(), QStringLiteral("47808"));
            QCOMPARE(dialog->addressEdit(AddressEdit::Ip4)->text(), QStringLiteral("10"));
            QCOMPARE(dialog->cbCanBaud()->currentText(), QStringLiteral("1000K"));
            QVERIFY(!dialog->isChange());
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
        });
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith(parGenPath() + ": "));
        QVERIFY(recording->prompt.errors.front().size() > (parGenPath() + ": ").size());
        QCOMPARE(readParGen(), broken);
    }

    // The damaged file still held the address, the gateway and the device
    // name: OK asks before the defaults replace it. The error came over the
    // placed window, in the interface's language.
    void okOverADamagedFileAsksBeforeReplacingItWithTheDefaults()
    {
        const QByteArray broken = "<Par_Gen><BACnet_Master_IP4>20</BACnet_Master_IP4><BACnet_Master_EN_GAT>1"
                                  "</BACnet_Master_EN_GAT><BACnet_Master_IP_Device_Name>PLANT-GW</Par_Gen>";
        writeParGen(broken);
        session_->strings.set(static_cast<int>(Text::XmlTagsMismatch), "Start- und End-Tag passen nicht zusammen");
        session_->strings.set(static_cast<int>(Text::XmlAtOffset), " bei Byte ");
        auto dialog = create();
        QRect placed;
        const int result = execWith(*dialog, [&] {
            placed = dialog->frameGeometry();
            QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            QCOMPARE(readParGen(), broken);
            recording->prompt.answers.push_back(true);
            QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(recording->prompt.errors,
                 QStringList{parGenPath() + ": Start- und End-Tag passen nicht zusammen bei Byte 136"});
        QCOMPARE(recording->prompt.errorsOver, QList<QRect>{placed});
        const QString question = QStringLiteral("The file could not be read when the window opened, so the settings "
                                                "it holds are not in this window. Do you want to overwrite it?\n") +
                                 parGenPath();
        QCOMPARE(recording->prompt.questions, (QStringList{question, question}));
        QVERIFY(readParGen().contains("<BACnet_Master_IP4>10</BACnet_Master_IP4>"));

        // Once replaced, the file is read again and OK asks no more.
        recording->prompt.questions.clear();
        auto again = create();
        execWith(*again, [&] { QTest::mouseClick(again->btnOk(), Qt::LeftButton); });
        QVERIFY(recording->prompt.questions.isEmpty());
    }

    void aFileThatIsNotWellFormedOrNoFileIsReportedAsUnreadable()
    {
        for (const bool folder : {false, true}) {
            recording->prompt.errors.clear();
            if (folder) {
                QFile::remove(parGenPath());
                QVERIFY(QDir().mkpath(parGenPath()));
            } else {
                // The first root would be taken and every setting lost.
                writeParGen("<a/><Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
            }
            auto dialog = create();
            execWith(*dialog, [&] {
                QCOMPARE(dialog->cbBacnetType()->currentIndex(), kBacnetIp);
                QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
            });
            QCOMPARE(recording->prompt.errors,
                     QStringList{parGenPath() + (folder ? ": a folder, not a file"
                                                        : ": more than one top-level element at offset 5")});
        }
    }

    void deviceNamesTakeFifteenCharactersButKeepALongerStoredName()
    {
        auto dialog = create();
        execWith(*dialog, [&] {
            dialog->eBacnetNameStation()->clear();
            QTest::keyClicks(dialog->eBacnetNameStation(), "Boiler-Room-North-2");
            QCOMPARE(dialog->eBacnetNameStation()->text(), QStringLiteral("Boiler-Room-Nor"));
        });

        writeParGen("<Par_Gen><BACnet_Master_IP_Device_Name>Boiler-Room-North-2</BACnet_Master_IP_Device_Name>"
                    "<BACnet_Master_Ser_Device_Name>MixedCase</BACnet_Master_Ser_Device_Name></Par_Gen>");
        const int result = execWith(*dialog, [&] {
            QCOMPARE(dialog->eBacnetNameStation()->text(), QStringLiteral("Boiler-Room-North-2"));
            QCOMPARE(dialog->eBacnetSerNameStation()->text(), QStringLiteral("MixedCase"));
            QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(loadParGen(session_->context.parGenFile).record.stored(ParGenField::IpDeviceName),
                 std::string("Boiler-Room-North-2"));
    }

    void aWindowAboveTheScreenComesDownToItsTop()
    {
        writeParGen(kStoredMsTp);
        auto dialog = create();
        dialog->move(0, -40);
        execWith(*dialog, [&] {
            QVERIFY(dialog->pos().y() >= 0);
            dialog->move(dialog->pos().x(), -40);
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(dialog.get(), &activate);
            QCOMPARE(dialog->pos().y(), 0);
        });
    }

    void languageChangeRelabelsTheTypeDependentCaption()
    {
        auto dialog = create();
        dialog->show();
        dialog->cbBacnetType()->setCurrentIndex(kBacnetMsTp);
        session_->strings.set(444, " Ethernet-Update ");
        session_->strings.set(445, "Zuklappen");
        dialog->setLang();
        QCOMPARE(dialog->groupBox(Group::Bacnet)->title(), QStringLiteral(" Ethernet-Update "));
        QCOMPARE(dialog->collapseButton(Group::Can)->toolTip(), QStringLiteral("Zuklappen"));
    }

    void growingForMsTpKeepsTheWindowInsideTheScreen()
    {
        auto dialog = create();
        execWith(*dialog, [&] {
            const QRect area = dialog->screen()->availableGeometry();
            const QRect before = dialog->frameGeometry();
            QVERIFY(before.top() > area.top()); // centred: room above it
            dialog->cbBacnetType()->setCurrentIndex(kBacnetMsTp);
            const QRect after = dialog->frameGeometry();
            const int frame = dialog->frameGeometry().height() - dialog->height();
            QCOMPARE(dialog->height(), std::min(730, area.height() - frame));
            // Moved up as far as needed; a window taller than the area keeps its top on it.
            QVERIFY(after.bottom() <= area.bottom() || after.top() == area.top());
            QVERIFY(after.top() >= area.top());
            QCOMPARE(after.left(), before.left());
        });
    }

    // MS/TP is 730 pixels high: on a laptop whose taskbar leaves 728 or on a
    // netbook (the other runs of these tests) the window once reached past the
    // free area with OK and Cancel below it. Now the groups scroll and follow
    // the keyboard, the buttons stay in view.
    void msTpOnAScreenTooSmallForItKeepsOkInViewAndScrollsToTheKeyboard()
    {
        writeParGen(kStoredMsTp);
        auto dialog = create();
        execWith(*dialog, [&] {
            const QRect area = dialog->screen()->availableGeometry();
            QVERIFY(area.contains(dialog->frameGeometry()));
            QVERIFY(dialog->rect().contains(dialog->btnOk()->geometry()));
            QVERIFY(dialog->rect().contains(dialog->btnCancel()->geometry()));
            QScrollArea* groups = dialog->groupsArea();
            if (dialog->height() < 730) QVERIFY(groups->verticalScrollBar()->maximum() > 0);
            const auto inView = [&](QWidget* control) {
                const QRect shown(control->mapTo(groups->viewport(), QPoint(0, 0)), control->size());
                return groups->viewport()->rect().contains(shown);
            };
            // Tab from OK through the groups down to the CAN bit rate, the last
            // value (out of view at first on a small screen, as the gateway below).
            groups->verticalScrollBar()->setValue(0);
            QApplication::setActiveWindow(dialog.get());
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            dialog->btnOk()->setFocus();
            for (int i = 0; i < 40 && !dialog->cbCanBaud()->hasFocus(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QVERIFY(dialog->cbCanBaud()->hasFocus());
            QVERIFY(inView(dialog->cbCanBaud()));
            // A refused OK puts the keyboard on the value in error, which comes into view.
            groups->verticalScrollBar()->setValue(0);
            dialog->addressEdit(AddressEdit::Gat4)->setText("300");
            QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
            QVERIFY(dialog->addressEdit(AddressEdit::Gat4)->hasFocus());
            QVERIFY(inView(dialog->addressEdit(AddressEdit::Gat4)));
        });
    }

    void opensWithAVisibleFocusOnOkAndEnterPressesTheFocusedButton()
    {
        auto dialog = create();
        QImage okWithFocus;
        QImage okWithout;
        const int result = execWith(*dialog, [&] {
            QApplication::setActiveWindow(dialog.get());
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QVERIFY(dialog->btnOk()->hasFocus());
            okWithFocus = dialog->btnOk()->grab().toImage();
            dialog->btnCancel()->setFocus();
            okWithout = dialog->btnOk()->grab().toImage();
            // Enter in an edit does not save; on the focused Cancel it cancels.
            QTest::keyClick(dialog->ePort(), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog->btnCancel(), Qt::Key_Return);
        });
        QVERIFY(okWithFocus != okWithout);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!QFile::exists(parGenPath()));
    }

    void stepTwoOpensTheWindowModally()
    {
        QTemporaryDir home;
        QDir(home.path()).mkpath("PROJECTS/PLANT/bin");
        Configurator app(home.path(), recording->services());
        activateConfiguration(app.session().context, "PLANT");
        bool opened = false;
        whenModal([&] {
            opened = app.parGen().isVisible() && app.parGen().isModal();
            QTest::mouseClick(app.parGen().btnOk(), Qt::LeftButton);
        });
        QTest::mouseClick(app.mainWindow().btnPrmGen(), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(QFile::exists(home.path() + "/PROJECTS/PLANT/ParGen.xml"));
    }
};

QTEST_MAIN(ParGenDialogTest)
#include "par_gen_dialog_test.moc"
