#include "projects/open_conf_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/dialog_layout.h"
#include "common/keyboard.h"
#include "common/title_band.h"
#include "common/ui_text.h"
#include "common/window_style.h"
#include "projects/configuration_folders.h"

namespace tessera {

OpenConfDialog::OpenConfDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session),
      title_(new TitleBand(uiText(session.context.swCode), TitleBand::Size::Compact, this)), label1_(plainLabel(this)),
      listBox1_(new QListWidget(this)), btnOk_(new QPushButton(this)), btnCancel_(new QPushButton(this))
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);

    layOutDialog(this, title_, {label1_, listBox1_}, true, {btnOk_, btnCancel_});
    resize(377, 351);

    // ListBox1Click: the clicked (or keyed-to) item becomes the choice.
    connect(listBox1_, &QListWidget::currentTextChanged, this, [this](const QString& text) { nameConf_ = text; });
    connect(listBox1_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    enableKeyboardUse(this);
    setLang();
}

void OpenConfDialog::setLang()
{
    setWindowTitle(uiText(session_.strings, Text::OpenConfCaption));
    title_->setDescription(uiText(session_.strings, Text::OpenConfDescription));
    label1_->setText(uiText(session_.strings, Text::OpenConfListLabel));
    btnOk_->setText(uiText(session_.strings, Text::OpenConfOk));
    btnCancel_->setText(uiText(session_.strings, Text::OpenConfCancel));
}

void OpenConfDialog::showEvent(QShowEvent* event)
{
    loadExistingConfigurations();
    QDialog::showEvent(event);
}

void OpenConfDialog::loadExistingConfigurations()
{
    const std::vector<std::string> names = listConfigurations(session_.context.projectsDir);
    listBox1_->clear();
    for (const std::string& name : names) listBox1_->addItem(QString::fromStdString(name));

    const std::string active = session_.context.configurationActive() ? session_.context.confName : std::string();
    const int index = preselectedConfiguration(names, active);
    nameConf_.clear();
    if (index >= 0) listBox1_->setCurrentRow(index);
    nameConf_ = index >= 0 ? listBox1_->item(index)->text() : QString();
}

} // namespace tessera
