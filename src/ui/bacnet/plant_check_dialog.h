#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include <QDialog>

#include "core/plant/plant_requests.h"
#include "core/session/session.h"
#include "ui/widgets/services.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace tessera {

class TextTable;
class TitleBand;
class WindowUdpPort;

// Check on the Network of the BACnet access window: each enabled request of
// the tables in hand asked of its device as the converter will ask it, read
// only, nothing ever written to the plant. The address map sends a configured
// address to another host and port (an office network, a test). The socket's
// datagrams and a timer drive the check behind a progress dialog with Cancel;
// the results stand beside each request, the problems below them, and
// choosing a problem names its row with rowChosen.
// One request's result as the results list shows it, for its row in the window's tables.
struct PlantRowResult {
    StoredTable table = StoredTable::BacnetRead;
    // The row among the rows in use, from 1.
    std::uint32_t row = 0;
    QString text;
    bool problem = false;
};

class PlantCheckDialog : public QDialog {
    Q_OBJECT
public:
    PlantCheckDialog(Session& session, Services& services, QWidget* parent = nullptr);
    ~PlantCheckDialog() override;

    void setLang();
    // The tables to check, as the window holds them, with its BACnet type.
    void setTables(int bacnetType, const TextTable* read, const TextTable* write);
    // Each request's time-out (the object reader's 2 s by default).
    void setRequestTimeout(std::chrono::milliseconds timeout);

    // Check: every request asked; the results once the last one is answered or given up.
    void btnCheckClick();
    // Hide Results: the results column and the problems go.
    void btnHideClick();
    // The results and problems go from the dialog alone, without resultsHidden:
    // the rows they name have changed since.
    void forgetResults();
    void cancelWork();
    bool busy() const { return check_ != nullptr; }
    bool resultsShown() const;
    // The results of the last check, in the order of the requests; none once hidden.
    const std::vector<PlantRowResult>& rowResults() const { return rowResults_; }

    QLineEdit* addressMap() const { return addressMap_; }
    QTableView* results() const { return results_; }
    QListWidget* problems() const { return problems_; }
    QLabel* summary() const { return summary_; }
    QPushButton* btnCheck() const { return btnCheck_; }
    QPushButton* btnHide() const { return btnHide_; }
    QProgressDialog* progress() const { return progress_; }

signals:
    void checkFinished();
    // Hide Results: the results went.
    void resultsHidden();
    // A problem was chosen: the stored table and its row (from 1) among the rows in use.
    void rowChosen(tessera::StoredTable table, std::uint32_t row);

private:
    QString text(Text entry) const;
    void onDatagram(const UdpEndpoint& from, const QByteArray& bytes);
    void onTick();
    void finishCheck();
    // The line of the problems list chosen: its request's row.
    void chooseProblem(int line);
    void showResults(bool shown);
    void endProgress();

    Session& session_;
    Services& services_;
    int bacnetType_ = 0;
    const TextTable* read_ = nullptr;
    const TextTable* write_ = nullptr;
    std::chrono::milliseconds timeout_{2000};

    std::vector<PlantRequest> requests_;
    PlantQuestions questions_;
    std::unique_ptr<WindowUdpPort> socket_;
    std::unique_ptr<PlantCheck> check_;
    // The requests of each line of the problems list.
    std::vector<std::size_t> problemRequest_;
    std::vector<PlantRowResult> rowResults_;
    bool ticking_ = false;

    TitleBand* titleBand_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* lAddressMap_ = nullptr;
    QLineEdit* addressMap_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableView* results_ = nullptr;
    QListWidget* problems_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* btnCheck_ = nullptr;
    QPushButton* btnHide_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace tessera
