#include "ui/widgets/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QWidget>

namespace tessera {
namespace {

bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Check boxes and radio buttons keep Enter for the window; push buttons and
// the like take it as a press.
bool pressedByEnter(QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    return button && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button);
}

class KeyboardUse : public QObject {
public:
    explicit KeyboardUse(QWidget* window) : QObject(window), window_(window)
    {
        // A focus ring shows only on windows marked as used from the keyboard.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now->window() == window_) markFocusVisible();
        });
        window->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
            markFocusVisible();
        } else if (isEnterKey(event) && pressedByEnter(watched)) {
            auto* button = static_cast<QAbstractButton*>(watched);
            if (button->window() == window_ && button->isEnabled() && button->isVisible()) {
                button->click();
                return true;
            }
        }
        return false;
    }

private:
    void markFocusVisible()
    {
        window_->setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = window_->focusWidget()) focus->update();
    }

    QWidget* window_;
};

} // namespace

void enableKeyboardUse(QWidget* window)
{
    new KeyboardUse(window);
}

namespace {

class EnterConfirms : public QObject {
public:
    EnterConfirms(QWidget* field, std::function<void()> action) : QObject(field), action_(std::move(action))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!isEnterKey(event)) return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

void confirmOnEnter(QWidget* field, std::function<void()> action)
{
    new EnterConfirms(field, std::move(action));
}

void addTabKeys(QTabWidget* tabs)
{
    const auto add = [tabs](QKeySequence keys, int step) {
        auto* shortcut = new QShortcut(keys, tabs->window());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs, [tabs, step] {
            const int count = tabs->count();
            if (count < 2 || !tabs->isVisible()) return;
            const bool hadFocus = tabs->isAncestorOf(QApplication::focusWidget());
            tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
            // The keyboard follows into the tab shown.
            if (hadFocus && tabs->currentWidget()) tabs->currentWidget()->setFocus(Qt::TabFocusReason);
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

} // namespace tessera
