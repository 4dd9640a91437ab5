#include "app/ui/MainWindow.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("controle"));
    setWindowTitle(QStringLiteral("ZEPRAN - SISTEMA DE APURAÇÃO DE CARTÃO PONTO"));
}
