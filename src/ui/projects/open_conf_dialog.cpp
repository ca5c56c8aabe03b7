#include "ui/projects/open_conf_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/language/text_entries.h"
#include "core/projects/configuration_folders.h"
#include "core/projects/example_configurations.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {

OpenConfDialog::OpenConfDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services),
      title_(new TitleBand(uiText(session.context.swCode), TitleBand::Size::Compact, this)), label1_(plainLabel(this)),
      listBox1_(new QListWidget(this)), emptyHint_(plainLabel(this)), btnCopyExamples_(new QPushButton(this)),
      btnOk_(new QPushButton(this)), btnCancel_(new QPushButton(this))
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    emptyHint_->setWordWrap(true);

    // The list, and below it the hint and the examples' button of an empty PROJECTS.
    auto* body = new QWidget(this);
    auto* examples = new QHBoxLayout;
    examples->addWidget(btnCopyExamples_);
    examples->addStretch(1);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(listBox1_, 1);
    bodyLayout->addWidget(emptyHint_);
    bodyLayout->addLayout(examples);
    layOutDialog(this, title_, {label1_, body}, true, {btnOk_, btnCancel_});
    resize(377, 351);
    // Enter opens the chosen configuration. The examples' button stands first
    // in the focus chain and is mostly hidden: as a default it would swallow Enter.
    btnCopyExamples_->setAutoDefault(false);
    btnOk_->setDefault(true);

    // The clicked (or keyed-to) item becomes the choice.
    connect(listBox1_, &QListWidget::currentTextChanged, this, [this](const QString& text) { nameConf_ = text; });
    connect(listBox1_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(btnCopyExamples_, &QPushButton::clicked, this, &OpenConfDialog::copyExamplesClick);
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
    emptyHint_->setText(uiText(session_.strings, Text::NoConfigurationsHint));
    btnCopyExamples_->setText(uiText(session_.strings, Text::CopyExamplesButton));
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

    // An empty PROJECTS says how to fill it, the examples a click away.
    const bool empty = names.empty();
    emptyHint_->setVisible(empty);
    btnCopyExamples_->setVisible(empty && !exampleConfigurations(examplesDir(session_.context.exeDir)).empty());
    listBox1_->setFocus(Qt::OtherFocusReason);
}

void OpenConfDialog::copyExamplesClick()
{
    const IoResult copied = copyExamples(examplesDir(session_.context.exeDir), session_.context.projectsDir);
    if (!copied) {
        services_.prompt.error(this, uiText(session_.strings, Text::ExamplesNotCopied) +
                                         uiText(formatIoError(copied.error())));
    }
    loadExistingConfigurations();
}

} // namespace tessera
