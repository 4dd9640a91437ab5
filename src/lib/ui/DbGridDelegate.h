#pragma once
// The cell editors of a DbGrid: a MaskedEdit set up from the cell's column (picture,
// upper case, length). The grid itself decides when a typed value is checked and written,
// so this delegate writes nothing and leaves every key and focus event to the grid.

#include <QStyledItemDelegate>

class DbGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
