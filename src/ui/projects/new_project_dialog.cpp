#include "ui/projects/new_project_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/language/text_entries.h"
#include "core/projects/configuration_folders.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {

NewProjectDialog::NewProjectDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services),
      title_(new TitleBand(uiText(session.context.swCode), TitleBand::Size::Compact, this)), label1_(plainLabel(this)),
      eNewProj_(new QLineEdit(this)), btnOk_(new QPushButton(this)), btnCancel_(new QPushButton(this))
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    btnOk_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    btnOk_->setDefault(true);

    layOutDialog(this, title_, {label1_, eNewProj_}, false, {btnOk_, btnCancel_});
    setFixedSize(331, 162);

    connect(btnOk_, &QPushButton::clicked, this, &NewProjectDialog::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the name field acts as OK and goes no further.
    confirmOnEnter(eNewProj_, [this] { btnOkClick(); });
    enableKeyboardUse(this);
    setLang();
}

void NewProjectDialog::setLang()
{
    setWindowTitle(uiText(session_.strings, Text::NewProjectCaption));
    title_->setDescription(uiText(session_.strings, Text::NewProjectDescription));
    label1_->setText(uiText(session_.strings, Text::NewProjectNameLabel));
    btnOk_->setText(uiText(session_.strings, Text::NewProjectOk));
    btnCancel_->setText(uiText(session_.strings, Text::NewProjectCancel));
}

void NewProjectDialog::showEvent(QShowEvent* event)
{
    eNewProj_->clear();
    eNewProj_->setFocus();
    QDialog::showEvent(event);
}

void NewProjectDialog::btnOkClick()
{
    const std::string name = eNewProj_->text().toStdString();
    const CreateOutcome outcome = createConfiguration(session_.context.projectsDir, name);
    if (outcome != CreateOutcome::Created) {
        // The refusal says which rule the name broke; the name stays for its correction.
        services_.prompt.error(this, uiText(formatMessage(refusalMessage(outcome, name), session_.strings)));
        eNewProj_->setFocus(Qt::OtherFocusReason);
        return;
    }
    activateConfiguration(session_.context, name);
    accept();
}

} // namespace tessera
