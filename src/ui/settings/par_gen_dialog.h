#pragma once

#include <array>

#include <QDialog>

#include "core/session/session.h"
#include "core/settings/par_gen.h"
#include "core/settings/par_gen_layout.h"
#include "ui/widgets/opening_errors.h"
#include "ui/widgets/services.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;
class QScrollArea;

namespace tessera {

class TitleBand;

// The communication settings of the active configuration (Step 2), in up to
// four collapsible groups stacked in one column, their rows made from the
// row and field lists.
class ParGenDialog : public QDialog {
    Q_OBJECT
public:
    ParGenDialog(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();

    // On showing: loads ParGen.xml into the controls, lays out the groups and
    // forgets every change the load made. Runs at every opening.
    void formShow();
    // OK: checks, writes ParGen.xml and closes, or shows why not and stays
    // open. Over a file it could not read it asks first.
    void btnOkClick();
    // Cancel: asks before dropping changes.
    void btnCancelClick();
    // A group's collapse and expand buttons.
    void collapseGroup(ParGenGroup group);
    void expandGroup(ParGenGroup group);

    // The record as the controls hold it.
    ParGen record() const;
    bool isChange() const { return isChange_; }
    const ParGenExpanded& expanded() const { return expanded_; }

    // Controls by their names, for the tests and the screenshots.
    QGroupBox* groupBox(ParGenGroup group) const { return groups_[index(group)]; }
    QAbstractButton* collapseButton(ParGenGroup group) const { return collapse_[index(group)]; }
    QAbstractButton* expandButton(ParGenGroup group) const { return expand_[index(group)]; }
    QWidget* rowControl(ParGenRow row) const { return rowControls_[static_cast<std::size_t>(row)]; }
    QLineEdit* addressEdit(AddressEdit edit) const { return addressEdits_[static_cast<std::size_t>(edit)]; }
    // The control that shows a field: an edit, a list, or the gateway's check box.
    QWidget* fieldControl(ParGenField field) const { return fieldControls_[static_cast<std::size_t>(field)]; }
    QComboBox* cbBacnetType() const { return list(ParGenField::BacnetMasterType); }
    QCheckBox* cbEnGat() const;
    QLineEdit* ePort() const { return edit(ParGenField::Port); }
    QLineEdit* eBacnetNameStation() const { return edit(ParGenField::IpDeviceName); }
    QLineEdit* eBacnetSerNameStation() const { return edit(ParGenField::SerDeviceName); }
    QLineEdit* eBacnetSerId() const { return edit(ParGenField::SerMacAddress); }
    QComboBox* cbCanBaud() const { return list(ParGenField::CanBaudrate); }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    // The title band and the groups, which scroll when the window is taller than its screen's free area.
    QScrollArea* groupsArea() const { return groupsArea_; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t index(ParGenGroup group) { return static_cast<std::size_t>(group); }

    void createControls();
    QGroupBox* createGroup(ParGenGroup group);
    void addRow(ParGenRow row);
    QLabel* addLabel(QWidget* parent, int top, int width);
    QWidget* addValueControl(ParGenField field, QWidget* parent, int left, int top, int width);
    void addAddressLine(ParGenRow row, QWidget* caption);
    QLineEdit* edit(ParGenField field) const;
    QComboBox* list(ParGenField field) const;
    void setFocusOrder();
    void showRecord(const ParGen& record);
    // Places the groups for the chosen type and the expanded flags.
    void moveGroupBoxs();
    const QScreen* ownScreen() const;
    // Centred at every opening, with the height the layout gave it.
    void centreOnScreen();
    // A window whose top lies above the screen comes down to the screen's top.
    void moveOntoScreen();
    // A window that grew past the screen's bottom moves up into its available area.
    void keepInsideScreen();
    // The tallest client area the screen's free area holds with the window's frame.
    int heightLimit() const;
    void onChange();
    QString text(Text entry) const;

    Session& session_;
    Services& services_;
    bool isChange_ = false;
    // The file could not be read at the opening: OK asks before replacing it.
    bool fileUnreadable_ = false;
    OpeningErrors openingErrors_;
    // Every group starts expanded; the flags then live as long as the window.
    ParGenExpanded expanded_;

    QScrollArea* groupsArea_ = nullptr;
    QWidget* page_ = nullptr;
    TitleBand* titleBand_ = nullptr;
    std::array<QGroupBox*, kParGenGroupCount> groups_{};
    std::array<QAbstractButton*, kParGenGroupCount> collapse_{};
    std::array<QAbstractButton*, kParGenGroupCount> expand_{};
    // Each row's label (or the gateway check box) and its control or controls.
    std::array<QList<QWidget*>, kParGenRowCount> rowWidgets_{};
    std::array<QWidget*, kParGenRowCount> rowControls_{};
    std::array<QLabel*, kParGenRowCount> rowLabels_{};

    // In the order of ParGenField.
    std::array<QWidget*, kParGenFieldCount> fieldControls_{};
    std::array<QLineEdit*, 12> addressEdits_{};
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

} // namespace tessera
