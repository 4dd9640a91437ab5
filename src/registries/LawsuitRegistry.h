#pragma once
// The lawsuit registry (table `processo`) with its events (`agenda`), and the lookups of the
// lawsuit's lawyer (`advogado`) and calculation expert (`calculista`).

#include <QString>

class ITable;
class Session;

// "Novo": the highest protocol over all lawsuits, deleted ones included, plus 1, with `ativa1`
// set to 1; the lawsuit table stands on it. A protocol once given is never given again.
qint64 newLawsuit(Session& s);

// Marks deleted every event of the lawsuit `protocolo` (the events table is not moved).
int deleteLawsuitEvents(Session& s, int protocolo);

// Appends an event of the lawsuit to `events` (a cursor of `agenda`) and stands on it.
int appendLawsuitEvent(ITable& events, int protocolo, int idAdvogado);

// The name of the live lawyer / expert of that id, empty when there is none. Read through a
// cursor of their own: the shared tables stay where other windows left them.
QString lawyerName(Session& s, int idAdvogado);
QString expertName(Session& s, int idCalculis);

// Looks the id up among the live lawyers / experts in id order; the shared table is left on it
// when found (elsewhere, as the run's near positioning says, when not), ready for its pick list.
bool lookUpLawyer(Session& s, int idAdvogado);
bool lookUpExpert(Session& s, int idCalculis);

// Puts the table on the record `recno` when that row is still live (another workstation may
// have deleted it meanwhile); otherwise leaves the table where it stands and returns false.
bool standOnLiveRow(ITable& t, int recno);
