#pragma once
#include <QMainWindow>

// The program's main window: maximised, grey, with the background picture.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
