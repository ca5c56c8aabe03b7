#include "ui/app/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include "core/language/language_locale.h"
#include "core/platform/paths.h"

namespace tessera {

QtTranslations::QtTranslations(std::filesystem::path exeDir) : exeDir_(std::move(exeDir))
{
}

QtTranslations::~QtTranslations()
{
    if (!file_.isEmpty()) QCoreApplication::removeTranslator(&translator_);
}

std::filesystem::path QtTranslations::folderBeside(const std::filesystem::path& exeDir)
{
    return exeDir / "translations";
}

void QtTranslations::apply(std::string_view language)
{
    if (!file_.isEmpty()) {
        QCoreApplication::removeTranslator(&translator_);
        file_.clear();
    }
    const std::optional<std::string_view> locale = shippedLanguageLocale(language);
    if (!locale || *locale == "en") return;
    const QString name = QStringLiteral("qtbase_") + QString::fromLatin1(locale->data(), qsizetype(locale->size()));
    // In Qt's separators, as Qt's own folder is, so the file loaded is named one way on every system.
    for (const QString& folder :
         {QDir::fromNativeSeparators(QString::fromStdString(utf8FromPath(folderBeside(exeDir_)))),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (!translator_.load(name, folder)) continue;
        QCoreApplication::installTranslator(&translator_);
        file_ = translator_.filePath();
        return;
    }
}

} // namespace tessera
