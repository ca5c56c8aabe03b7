#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/session/session.h"
#include "ui/widgets/focus_park.h"
#include "ui/widgets/services.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tessera {

class TitleBand;

// The Options window: the interface language, the internet and update switches
// with a check on demand, and the two table conveniences. A language chosen
// here applies to every window at once; everything else is stored by OK.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // changeLanguage makes every window of the program apply the string table again.
    OptionsDialog(Session& session, Services& services, std::function<void()> changeLanguage,
                  QWidget* parent = nullptr);

    void setLang();

    // On showing: the language list from the folder, page 1, the switches from
    // the settings. Runs at every opening.
    void formShow();
    // Shows a page of languages: the labels, the page buttons and the six slots.
    void updateLangPage(int numPage);
    // Next and Prev: one handler for both page buttons.
    void btnNextClick(QPushButton* sender);
    // A language slot clicked: asks, then loads the slot's language and relabels every window.
    void langClick(int slot);
    // Which connection controls may be used.
    void updateCheckBox();
    // OK: stores the choices and closes with OK.
    void btnOkClick();
    // Check Available Update: asks the maker's site now; the answer shows in the link label below it.
    void btnCheckUpdateClick();

    // The listed languages, the page shown and the language chosen.
    const std::vector<std::string>& langList() const { return langList_; }
    int showPage() const { return showPage_; }
    const std::string& languageInUse() const { return languageInUse_; }

    // Controls by their names, for the tests and the screenshots.
    QTabWidget* pcOptions() const { return pcOptions_; }
    QWidget* tsLanguage() const { return tsLanguage_; }
    QWidget* tsConOptions() const { return tsConOptions_; }
    QWidget* tsSoftSettings() const { return tsSoftSettings_; }
    QLabel* lSelLang() const { return lSelLang_; }
    QLabel* lPageLang() const { return lPageLang_; }
    QPushButton* btnPrev() const { return btnPrev_; }
    QPushButton* btnNext() const { return btnNext_; }
    // Slot 1..6: the slot as one button, its flag picture and its label.
    QPushButton* langSlot(int slot) const { return slots_.at(slot - 1).button; }
    QLabel* slotPicture(int slot) const { return slots_.at(slot - 1).picture; }
    QLabel* slotLabel(int slot) const { return slots_.at(slot - 1).label; }
    QCheckBox* cbEnCon() const { return cbEnCon_; }
    QCheckBox* cbUpdate() const { return cbUpdate_; }
    QPushButton* btnCheckUpdate() const { return btnCheckUpdate_; }
    QLabel* llCheckUpdate() const { return llCheckUpdate_; }
    QCheckBox* cbSoftSetJumpTable() const { return cbSoftSetJumpTable_; }
    QCheckBox* cbDoubleClickAutoSize() const { return cbDoubleClickAutoSize_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct LanguageSlot {
        QPushButton* button = nullptr;
        QLabel* picture = nullptr;
        QLabel* label = nullptr;
    };

    void createControls();
    QWidget* createLanguageTab();
    QWidget* createConnectionTab();
    QWidget* createSoftSettingsTab();
    LanguageSlot createSlot(QWidget* parent, int slot);
    void showSlot(const LanguageSlot& slot, const std::string& language, QList<QChar>& taken);
    void versionChecked(int opening, bool newer);
    void showCheckResult();
    QString text(Text entry) const;

    Session& session_;
    Services& services_;
    std::function<void()> changeLanguage_;

    std::vector<std::string> langList_;
    int showPage_ = 1;
    std::string languageInUse_;
    // Counts the openings, so a check answered after its window closed is dropped.
    int opening_ = 0;
    bool checkPending_ = false;
    FocusPark checkFocus_;
    // The answer of the last check of this opening, kept to relabel it.
    std::optional<bool> lastCheck_;

    TitleBand* title_ = nullptr;
    QTabWidget* pcOptions_ = nullptr;
    QWidget* tsLanguage_ = nullptr;
    QWidget* tsConOptions_ = nullptr;
    QWidget* tsSoftSettings_ = nullptr;
    QLabel* lSelLang_ = nullptr;
    QLabel* lPageLang_ = nullptr;
    QPushButton* btnPrev_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    std::array<LanguageSlot, 6> slots_;
    QCheckBox* cbEnCon_ = nullptr;
    QCheckBox* cbUpdate_ = nullptr;
    QPushButton* btnCheckUpdate_ = nullptr;
    QLabel* llCheckUpdate_ = nullptr;
    QCheckBox* cbSoftSetJumpTable_ = nullptr;
    QCheckBox* cbDoubleClickAutoSize_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

} // namespace tessera
