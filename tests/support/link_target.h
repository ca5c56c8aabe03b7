#pragma once

#include <QLabel>
#include <QString>

namespace tessera {

// The target of the anchor a link label shows, as a click on the link reports it.
inline QString linkTarget(const QLabel* label)
{
    const QString text = label->text();
    const qsizetype start = text.indexOf(QStringLiteral("href=\"")) + 6;
    return text.mid(start, text.indexOf('"', start) - start);
}

} // namespace tessera
