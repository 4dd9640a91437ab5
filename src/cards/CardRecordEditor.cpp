/*
 * Drives one card through browsing, editing, saving and deleting, with the current row of cartao
 * as the place where the card's values live. Opening a window sets the table's position and
 * relations, then enters browsing; edita and novo enter editing, and salva or desfaz leaves it.
 * The state struct keeps what is needed to go back: a copy of the row for an existing card, the
 * clnovo mark for a new one. Navigation renews the remembered prorroga, because opening the day
 * file for typing compares the card's flag with it to decide whether the day rows need switching.
 */
#include "cards/CardRecordEditor.h"

#include "app/ErrorInfo.h"
#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/CardNumbering.h"
#include "cards/CompanyCards.h"
#include "cards/ProrrogaSwitch.h"
#include "data/DayFile.h"
#include "platform/FileOps.h"
#include "table/TableError.h"

#include <exception>

namespace {

const QString kCartao = QStringLiteral("cartao");
const QString kDados = QStringLiteral("dados");

void firstOrder(ITable& t)
{
    if (!t.tags().empty())
        t.setOrder(1);
}

} // namespace

QString cardDeleteQuestion()
{
    return QStringLiteral("Confirme a exclusão do cartao\nNão será possível a recuperação");
}

QString missingDayFileQuestion() { return QStringLiteral("Arquivo não achado, Apago esta referencia"); }

QString missingDayFileTitle() { return QStringLiteral("Não existe o arquivo"); }

CardRecordEditor::CardRecordEditor(Session& s) : m_s(s) {}

ITable& CardRecordEditor::cartao() const { return m_s.ws.get(kCartao); }

// A null from find counts as no card, and so does a current row already marked deleted. Methods
// that read or delete the row test this first, since a removal can leave such a row current.
bool CardRecordEditor::hasCard() const
{
    const ITable* t = m_s.ws.find(kCartao);
    return t && !t->eof() && !t->isDeleted();
}

qint64 CardRecordEditor::protocolo() const
{
    return static_cast<qint64>(cartao().num(QStringLiteral("protocolo")));
}

QString CardRecordEditor::dayFileNameOfCard() const { return dayFileName(protocolo()); }

bool CardRecordEditor::dayFileExists() const
{
    return hasCard() && m_s.ws.fileExists(dayFileNameOfCard());
}

void CardRecordEditor::setEditing(bool on)
{
    // The window's own flag and the session's flag change together here; other windows see the
    // second one, so setting editing directly would leave them uninformed.
    m_state.editing = on;
    setCardBeingEdited(m_s, on);
}

void CardRecordEditor::takeCopy()
{
    // Without a card the copy is empty, and desfaz then has nothing to write back.
    m_state.aeditacampos = hasCard() ? cartao().rowValues() : std::vector<QVariant>{};
}

void CardRecordEditor::renewRemembered()
{
    m_state.cmodi_prorroga = hasCard() ? cartao().text(QStringLiteral("prorroga")) : QString();
}

void CardRecordEditor::openLawsuitWindow()
{
    ITable& t = cartao();
    // The position is read before the filter and order change, since both can move the table. A
    // record that is gone or marked deleted falls back to the first card.
    const bool wasEof = t.eof();
    const bool wasBof = t.bof();
    const int recno = t.recno();
    t.clearFilter();
    t.setOrder(QStringLiteral("protocolo"));
    if (wasEof)
        t.bottom();
    else if (wasBof)
        t.top();
    else if (!t.go(recno) || t.isDeleted())
        t.top();

    startBrowsing();
}

void CardRecordEditor::openCompanyWindow(qint64 idEmpresa)
{
    companycards::restrict(m_s, idEmpresa);
    startBrowsing();
}

void CardRecordEditor::startBrowsing()
{
    relateCardTable();
    renewRemembered();
    takeCopy();
    m_state.clnovo = false;
    setEditing(false);
}

void CardRecordEditor::relateCardTable()
{
    for (const char* alias : {"cidade", "reducoes", "empresas"})
        firstOrder(m_s.ws.get(QString::fromLatin1(alias)));
    ITable& t = cartao();
    ITable& cidade = m_s.ws.get(QStringLiteral("cidade"));
    ITable& reducoes = m_s.ws.get(QStringLiteral("reducoes"));
    t.clearRelations();
    t.setRelation(cidade, [](const ITable& c) { return QVariant(c.num(QStringLiteral("cidade"))); });
    t.setRelation(reducoes, [](const ITable& c) { return QVariant(c.text(QStringLiteral("portuario"))); });
    t.refreshRelations();
}

void CardRecordEditor::closeWindow() { setEditing(false); }

void CardRecordEditor::first()
{
    cartao().top();
    renewRemembered();
}

void CardRecordEditor::previous()
{
    ITable& t = cartao();
    t.skip(-1);
    if (t.eof())
        t.top();
    renewRemembered();
}

void CardRecordEditor::next()
{
    ITable& t = cartao();
    if (!t.eof()) {
        t.skip(1);
        if (t.eof())
            t.bottom();
    }
    renewRemembered();
}

void CardRecordEditor::last()
{
    cartao().bottom();
    renewRemembered();
}

void CardRecordEditor::goRecord(int recno)
{
    ITable& t = cartao();
    // A number of 0 or less means no move: the row is taken as it stands, and just its relations
    // and the remembered flag are renewed.
    if (recno > 0)
        t.go(recno);
    t.refreshRelations();
    renewRemembered();
}

bool CardRecordEditor::edita()
{
    if (!hasCard())
        return false;
    setEditing(true);
    // Taken anew for this edit, so desfaz goes back to the values at this point, including changes
    // saved since the window opened.
    takeCopy();
    renewRemembered();
    m_state.idEmpresaAtEditStart = cartao().num(QStringLiteral("id_empresa"));
    return true;
}

qint64 CardRecordEditor::novo(const NamedValues& overrides)
{
    const qint64 number = appendNewCard(m_s, overrides);
    cartao().refreshRelations();
    // Comes after the append, so a TableError raised there leaves the window browsing.
    setEditing(true);
    m_state.cmodi_prorroga = QStringLiteral("N");
    m_state.clnovo = true;
    // With 0 as the starting code, checkCompanyCode looks up any company code other than 0 on the
    // new card.
    m_state.idEmpresaAtEditStart = 0.0;
    return number;
}

// An existing card is just flushed. For a new one a false return leaves clnovo and the editing
// state set, so salva can be tried again and desfaz can still remove the card.
bool CardRecordEditor::salva()
{
    ITable& t = cartao();
    t.flush();
    if (m_state.clnovo && hasCard()) {
        // The day file is built once, at the first save; CRIAPONTO tells the user why when it
        // cannot be (dates missing or the last day before the first), and the card stays new.
        if (!CRIAPONTO(m_s))
            return false;
    }
    m_state.clnovo = false;
    setEditing(false);
    return true;
}

void CardRecordEditor::desfaz()
{
    ITable& t = cartao();
    if (m_state.clnovo) {
        if (hasCard()) {
            // A new card has no earlier values to restore, so its row is removed and the table
            // steps back to the card before it, or to the first when it ends up past the end.
            t.remove();
            t.skip(-1);
            if (t.eof())
                t.top();
        }
        m_state.clnovo = false;
        renewRemembered();
    } else if (hasCard() && m_state.aeditacampos.size() == t.fields().size()) {
        t.setRowValues(m_state.aeditacampos);
    }
    t.flush();
    t.refreshRelations();
    setEditing(false);
}

bool CardRecordEditor::eraseDayFile()
{
    const QString name = dayFileNameOfCard();
    const std::optional<QString> path = m_s.ws.findFile(name);
    if (!path)
        return true;
    // Another workstation that has the card open holds the file: it is then not erased.
    const QString probe = QStringLiteral("apagacartao");
    QString failure;
    try {
        // An exclusive open under a spare alias serves as the test for other users. It is closed
        // again at once, since this program must not hold the file itself when it is erased.
        m_s.ws.open(*path, probe, OpenMode::Exclusive);
        m_s.ws.close(probe);
    } catch (const std::exception& e) {
        if (m_s.ws.isOpen(probe))
            m_s.ws.close(probe);
        failure = QStringLiteral("O arquivo de dias %1 está em uso por outro usuário e não foi apagado.\n%2")
                      .arg(name, errorText(e));
    }
    if (failure.isEmpty() && !FileOps::erase(*path))
        failure = QStringLiteral("Não foi possível apagar o arquivo de dias %1.").arg(name);
    if (failure.isEmpty())
        return true;
    ErrorInfo info;
    info.message = failure;
    info.routine = QStringLiteral("APAGA");
    m_s.err.ERRORHANDLER(info);
    return false;
}

void CardRecordEditor::apaga()
{
    if (!hasCard())
        return;
    if (m_s.ui.message(cardDeleteQuestion(), QStringLiteral("Aviso"), MsgIcon::Question, MsgButtons::YesNo,
                       MsgResult::No) != MsgResult::Yes)
        return;
    ITable& t = cartao();
    if (dayFileExists()) {
        eraseDayFile();   // a failure is reported; the card goes all the same
        t.remove();
        t.top();
    } else {
        askMissingFile();
    }
    t.refreshRelations();
    renewRemembered();
}

bool CardRecordEditor::askMissingFile()
{
    if (!hasCard())
        return false;
    if (m_s.ui.message(missingDayFileQuestion(), missingDayFileTitle(), MsgIcon::None, MsgButtons::YesNo,
                       MsgResult::Yes) != MsgResult::Yes)
        return false;
    ITable& t = cartao();
    // Read before the removal. The first physical record gives way to the next card, any other to
    // the preceding one in the current order; running past the end falls back to the last or first
    // card.
    const bool firstInStorage = t.recno() == 1;
    t.remove();
    if (firstInStorage) {
        t.skip(1);
        if (t.eof())
            t.bottom();
    } else {
        t.skip(-1);
        if (t.eof())
            t.top();
    }
    t.refreshRelations();
    renewRemembered();
    return true;
}

void CardRecordEditor::rodapePadrao(const std::function<bool()>& chooseFooter)
{
    if (!chooseFooter || !chooseFooter())
        return;
    if (!hasCard())
        return;
    ITable& t = cartao();
    t.set(QStringLiteral("roda1"), m_s.g.prodape1);
    t.set(QStringLiteral("roda2"), m_s.g.prodape2);
}

ITable* CardRecordEditor::openDayFileOfCard(OpenMode mode)
{
    if (!hasCard())
        return nullptr;
    if (!dayFileExists()) {
        askMissingFile();
        return nullptr;
    }
    ITable* dados = openDayFile(m_s, protocolo(), mode);
    if (dados)
        dados->top();
    return dados;
}

ITable* CardRecordEditor::openDayFileForTyping()
{
    ITable* dados = openDayFileOfCard(OpenMode::Shared);
    if (!dados)
        return nullptr;
    const QString flag = cartao().text(QStringLiteral("prorroga"));
    if (prorrogaSwitchDue(flag, m_state.cmodi_prorroga)) {
        try {
            markEveryRowProrrogated(m_s, *dados);
            // Updated after the marking has gone through, so opening the same card again does not
            // repeat it.
            m_state.cmodi_prorroga = QStringLiteral("P");
        } catch (const std::exception& e) {
            // The rows already switched keep their change and their mark; the remembered flag
            // stays, so the switch runs again on the next "DIGITAÇÃO".
            m_s.ui.message(QStringLiteral("Não foi possível marcar a prorrogação do horário noturno em todos os "
                                          "dias do cartão: outro usuário está alterando o arquivo %1.\n%2")
                               .arg(dayFileNameOfCard(), errorText(e)),
                           QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
        }
        // Marking goes through the rows, so the first one is made current again. The file is
        // returned even when marking failed, and typing can go on.
        dados->top();
    }
    return dados;
}

ITable* CardRecordEditor::openDayFileForReport() { return openDayFileOfCard(OpenMode::ReadOnly); }

void CardRecordEditor::closeDayFile()
{
    // Both tables are tested, so this can be called when no day file was opened or cartao is
    // already closed.
    if (m_s.ws.isOpen(kDados))
        m_s.ws.close(kDados);
    if (m_s.ws.isOpen(kCartao))
        cartao().refreshRelations();
}
