/*
 * Ties the menu entries to their windows and imports. The three card windows go through
 * showOnce(), which looks for a visible window by object name before it builds one, while the
 * imports run directly within the call.
 */
#include "transfer/ui/TransferOpeners.h"

#include "platform/DriveMap.h"
#include "transfer/CardImport.h"
#include "transfer/ui/CardBrowseWindow.h"
#include "transfer/ui/CardImportList.h"
#include "transfer/ui/CardRestoreWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>

namespace {

// The window of that name already shown over `parent`, raised; else a new one, centred.
void showOnce(QWidget* parent, const QString& name, const std::function<QWidget*()>& make)
{
    // Finds a window only if `name` is the object name it gives itself and `parent` is its direct
    // parent. Without a parent each call opens another window.
    if (parent) {
        for (QWidget* w : parent->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
            // A closed window can remain a child until its deferred deletion, so hidden ones are
            // passed over.
            if (w->isWindow() && w->isVisible()) {
                w->raise();
                w->activateWindow();
                return;
            }
        }
    }
    QWidget* w = make();
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The size is settled before the centring, which works from the frame's width and height.
    w->adjustSize();
    const QRect area = parent && parent->screen() ? parent->screen()->availableGeometry()
                                                  : QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = w->frameGeometry();
    frame.moveCenter(area.center());
    w->move(frame.topLeft());
    w->show();
}

} // namespace

void openCartaoSalva(Session& s, QWidget* parent)
{
    showOnce(parent, QStringLiteral("cartaosalva"),
             [&] { return new CardBrowseWindow(s, CardBrowseWindow::Kind::Save, parent); });
}

void openCartaoRecupera(Session& s, QWidget* parent)
{
    showOnce(parent, QStringLiteral("cartaorecupera"), [&] { return new CardRestoreWindow(s, parent); });
}

void openCartaoRevisa(Session& s, QWidget* parent)
{
    showOnce(parent, QStringLiteral("cartaorevisa"),
             [&] { return new CardBrowseWindow(s, CardBrowseWindow::Kind::Repair, parent); });
}

void openImport(Session& s, LegacyTable table) { importLegacyTable(s, table, DriveMap()); }

void openImportCartoes(Session& s, QWidget* parent)
{
    // The pick list opens from inside the import, which lends it the cursor for that call.
    IMP_CARTOES(s, DriveMap(), [parent](ITable& impcartao) { CardImportList::run(impcartao, parent); });
}

void openImportEmpregados(Session& s) { IMP_EMPREGADOS(s); }
