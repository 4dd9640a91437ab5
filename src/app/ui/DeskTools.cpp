#include "app/ui/DeskTools.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

DeskTools::DeskTools(Session& s, QWidget* mainWindow, QObject* parent)
    : QObject(parent), m_s(s), m_main(mainWindow)
{
}

void DeskTools::installKeys()
{
    qApp->installEventFilter(this);
}

QWidget* DeskTools::currentParent() const
{
    QWidget* modal = QApplication::activeModalWidget();
    // A message box closes at once and would take the tools with it: they go under the window
    // beneath it instead, and are usable as soon as the box is answered.
    while (modal && qobject_cast<QMessageBox*>(modal)) {
        QWidget* beneath = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        modal = beneath && beneath->isModal() ? beneath : nullptr;
    }
    // The wait box runs only while a loop works: the tools open when the loop is over.
    if (modal && modal->objectName() != QLatin1String("aguarde"))
        return modal;
    return m_main.data();
}

void DeskTools::bringForward(QWidget* tool)
{
    QWidget* parent = currentParent();
    if (tool->parentWidget() != parent && parent) {
        // A modal window opened since the tool was: move the tool under it, or it is blocked.
        bool underParent = false;
        for (QWidget* w = tool->parentWidget(); w; w = w->parentWidget())
            underParent = underParent || (w == parent);
        if (!underParent) {
            const QPoint at = tool->pos();
            tool->setParent(parent, tool->windowFlags());
            tool->move(at);
        }
    }
    tool->show();
    tool->raise();
    tool->activateWindow();
}

// A new tool opens over the window it belongs to: the calculator right of its middle, the
// calendar left of it, so that both can be open side by side.
static void placeOver(QWidget* tool, QWidget* over, bool rightSide)
{
    tool->adjustSize();
    const QRect area = over ? over->window()->frameGeometry() : QRect();
    if (area.isEmpty())
        return;
    const int gap = 12;
    const int x = rightSide ? area.center().x() + gap : area.center().x() - gap - tool->width();
    const int y = area.top() + area.height() / 6;
    tool->move(x, y);
}

template <class Tool>
Tool* DeskTools::openTool(QPointer<Tool>& tool, bool rightSide)
{
    if (!tool) {
        QWidget* parent = currentParent();
        tool = new Tool(m_s, parent);
        placeOver(tool, parent, rightSide);
    }
    bringForward(tool);
    return tool;
}

Calculadora* DeskTools::CALCULADORA() { return openTool(m_calc, true); }

Calendario* DeskTools::CALENDARIO() { return openTool(m_cal, false); }

bool DeskTools::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F3)) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("aguarde"))
                return true;
            if (!key->isAutoRepeat()) {
                if (key->key() == Qt::Key_F2)
                    CALCULADORA();
                else
                    CALENDARIO();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
