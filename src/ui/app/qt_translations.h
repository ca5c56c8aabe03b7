#pragma once

#include <filesystem>
#include <string_view>

#include <QString>
#include <QTranslator>

namespace tessera {

// Qt's own texts (the Yes and No of every question, the file dialogs' labels)
// in the language of the string table. The shipped languages have Qt's
// translations, qtbase_<locale>.qm, looked up first in the folder
// translations beside the executable (the install and the Windows folder
// carry them there), then where Qt keeps its own; English and a language
// file a user adds keep Qt's English texts.
class QtTranslations {
public:
    explicit QtTranslations(std::filesystem::path exeDir);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the translation of the language on the application, in place
    // of the one before; Qt relabels its open windows at once.
    void apply(std::string_view language);

    // The file in use, or an empty text for Qt's English.
    QString file() const { return file_; }

    // The folder beside the executable that holds Qt's translations.
    static std::filesystem::path folderBeside(const std::filesystem::path& exeDir);

private:
    std::filesystem::path exeDir_;
    QTranslator translator_;
    QString file_;
};

} // namespace tessera
