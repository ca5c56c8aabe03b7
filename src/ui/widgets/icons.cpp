#include "ui/widgets/icons.h"

#include <QString>

// A static library's resources are registered by hand (outside any namespace).
static void registerButtonIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace tessera {
namespace {

const char* iconName(QStyle::StandardPixmap pixmap)
{
    switch (pixmap) {
    case QStyle::SP_MessageBoxInformation:
        return "information";
    case QStyle::SP_FileDialogDetailedView:
        return "viewdetailed";
    case QStyle::SP_DialogCloseButton:
        return "standardbutton-close";
    case QStyle::SP_FileIcon:
        return "file";
    case QStyle::SP_DirOpenIcon:
        return "diropen";
    case QStyle::SP_ComputerIcon:
        return "computer";
    case QStyle::SP_FileDialogListView:
        return "viewlist";
    case QStyle::SP_ArrowDown:
        return "down";
    case QStyle::SP_ArrowUp:
        return "up";
    case QStyle::SP_ArrowRight:
        return "right";
    case QStyle::SP_DriveNetIcon:
        return "networkdrive";
    case QStyle::SP_FileDialogContentsView:
        return "filecontents";
    case QStyle::SP_FileDialogInfoView:
        return "fileinfo";
    case QStyle::SP_DialogCancelButton:
        return "standardbutton-cancel";
    case QStyle::SP_DialogApplyButton:
        return "standardbutton-apply";
    case QStyle::SP_MediaVolume:
        return "volume";
    default:
        return nullptr;
    }
}

} // namespace

QIcon buttonIcon(QStyle::StandardPixmap pixmap)
{
    static const bool registered = (registerButtonIcons(), true);
    (void)registered;
    const char* name = iconName(pixmap);
    if (!name) return {};
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/tessera/icons/%1-%2.png").arg(QLatin1String(name)).arg(size));
    return icon;
}

} // namespace tessera
