#include "lib/ui/DbGridDelegate.h"

#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new MaskedEdit(parent);
    edit->setFrame(false);
    if (const auto* m = qobject_cast<const DbTableModel*>(index.model())) {
        const ColumnSpec& c = m->column(index.column());
        edit->setPicture(c.picture);
        edit->setUpperCase(c.upper);
        edit->setStoreLiterals(c.storeLiterals);
        if (c.picture.isEmpty()) {
            int width = c.maxLength;
            if (width <= 0) {
                const int f = m->table().fieldIndex(c.field);
                if (f >= 0 && m->table().fields()[static_cast<size_t>(f)].type == FieldType::Character)
                    width = m->table().fields()[static_cast<size_t>(f)].width;
            }
            if (width > 0)
                edit->setMaxLength(width);
        }
    }
    return edit;
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<MaskedEdit*>(editor);
    if (!edit)
        return;
    const QString stored = index.data(Qt::EditRole).toString();
    // The view calls this again on every repaint of the grid: an editor that already shows the
    // stored value, or holds what the user is typing, is left alone, cursor and selection too.
    const char* const kShown = "zpStoredValue";
    const QVariant shown = edit->property(kShown);
    if (shown.isValid() && (shown.toString() == stored || edit->isModified()))
        return;
    edit->setValue(stored);
    edit->setProperty(kShown, stored);
}

void DbGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // The grid writes an accepted value itself, after the column's check.
}

bool DbGridDelegate::eventFilter(QObject*, QEvent*)
{
    // Keys and focus changes of the editor are the grid's (see DbGrid::eventFilter).
    return false;
}
