#pragma once
// The title line at the top of a window: its caption in bold, four points larger, centred,
// named "lbl_titulo".

class QLabel;
class QString;
class QWidget;

QLabel* newTitleLabel(const QString& caption, QWidget* parent);
