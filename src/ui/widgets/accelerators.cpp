#include "ui/widgets/accelerators.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include "core/language/string_table.h"

namespace tessera {

QChar acceleratorKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // "&&" is an ampersand itself.
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

QString withoutAccelerator(const QString& caption)
{
    return QString::fromStdString(withoutAccelerator(caption.toStdString()));
}

QList<QChar> acceleratorsOf(const QWidget* window)
{
    QList<QChar> keys;
    const auto add = [&keys](const QString& caption) {
        if (const QChar key = acceleratorKey(caption); !key.isNull()) keys.append(key);
    };
    // A window of its own among the children (a progress note) keeps its own keys.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window) add(button->text());
    }
    for (const QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (tabs->window() != window) continue;
        for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->window() == window) add(label->text());
    }
    return keys;
}

QString withFreeAccelerator(const QString& name, const QList<QChar>& taken)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isLetterOrNumber() && !taken.contains(name[i].toLower())) {
            QString marked = name;
            marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The ampersands doubled before i move it on.
            const qsizetype at = i + name.left(i).count(QLatin1Char('&'));
            return marked.insert(at, QLatin1Char('&'));
        }
    }
    QString plain = name;
    return plain.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace tessera
