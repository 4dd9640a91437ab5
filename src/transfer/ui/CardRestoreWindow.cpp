/*
 * Builds the restore window and turns its number box into the number handed to the restore. Typing
 * and the folder button both end as text in that box, and number() reads it back when "Recupera"
 * is clicked. The drive buttons write the session's `cdisco` directly, so the window keeps no
 * drive of its own and passes just the session, the number and the drive map.
 */
#include "transfer/ui/CardRestoreWindow.h"

#include "app/Session.h"
#include "lib/ui/MaskedEdit.h"
#include "transfer/CardRestore.h"
#include "transfer/ui/DriveButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

CardRestoreWindow::CardRestoreWindow(Session& s, QWidget* parent) : QWidget(parent, Qt::Window), m_s(s)
{
    setObjectName(QStringLiteral("cartaorecupera"));
    setWindowTitle(QStringLiteral("Recupera Cartão Ponto"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Qual o número do Processo"), this), 0, 0);
    auto* numberRow = new QHBoxLayout;
    m_number = new MaskedEdit(this);
    m_number->setObjectName(QStringLiteral("fld_numero"));
    m_number->setMaxLength(7);
    m_number->setAlignment(Qt::AlignRight);
    // Up to seven digits, as the picture "9999999".
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}")), m_number));
    m_number->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    m_number->setValue(QStringLiteral("0"));
    numberRow->addWidget(m_number);
    m_folder = new QPushButton(this);
    m_folder->setObjectName(QStringLiteral("btn_pasta"));
    m_folder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_folder->setToolTip(QStringLiteral("Procura o arquivo no drive"));
    m_folder->setAutoDefault(false);
    connect(m_folder, &QPushButton::clicked, this, &CardRestoreWindow::escolheArquivo);
    numberRow->addWidget(m_folder);
    numberRow->addStretch(1);
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Selecione o drive onde está  processo"), this), 1, 0);
    m_drives = new DriveButtons(s, this);
    grid->addWidget(m_drives, 1, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const QString& caption : {QStringLiteral("Recupera"), QStringLiteral("Fechar")}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn_") + caption);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // button() looks children up by object name, so both connects must come after the loop that
    // names the buttons; a caption changed in one place alone would hand connect a null sender.
    connect(button(QStringLiteral("Recupera")), &QPushButton::clicked, this, &CardRestoreWindow::recupera);
    connect(button(QStringLiteral("Fechar")), &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(buttons);
}

QPushButton* CardRestoreWindow::button(const QString& caption) const
{
    return findChild<QPushButton*>(QStringLiteral("btn_") + caption);
}

qint64 CardRestoreWindow::number() const
{
    // Gathers the digits alone, so blanks in the box do not spoil the conversion: " 12 3" gives
    // 123. An empty box gives 0, because toLongLong() returns 0 for empty text.
    QString digits;
    for (const QChar c : m_number->value())
        if (c.isDigit())
            digits += c;
    return digits.left(7).toLongLong();
}

void CardRestoreWindow::escolheArquivo()
{
    // Without a result the number already in the box stays as it was.
    if (const std::optional<qint64> n = escolheArquivoRecupera(m_s, m_map))
        m_number->setValue(QString::number(*n));
}

void CardRestoreWindow::recupera()
{
    recuperaCartao(m_s, number(), m_map);
}
