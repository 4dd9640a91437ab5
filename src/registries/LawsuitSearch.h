#pragma once
// The lookups of the lawsuit search "Acha um processo": by protocol, by number and court, by
// claimant, by defendant. Each switches the run's near positioning on (it stays on for the
// whole system until the record search switches it off), so a key that is not there leaves
// the lawsuits on the next higher one. Text keys match by prefix.

#include <QString>

class ITable;
class Session;

// The lawsuits' tags.
enum class LawsuitOrder { Protocolo = 1, Processo, Reclamante, Reclamada, Advogado, Calculista };

// The number-and-court key: the number at the full width of `nr` followed by the court, with
// the blanks at both ends removed, so that a court typed alone is matched against the numbers.
QString lawsuitNumberKey(const QString& nr, const QString& junta);

// In protocol order, on the lawsuit of that protocol or the next higher one (past the last
// lawsuit when there is none). True when the protocol itself was found.
bool seekLawsuitProtocol(Session& s, ITable& processo, int protocolo);

// In the given order, on the first lawsuit whose key begins with `key` (blanks at both ends
// removed) or on the next higher key. True when such a lawsuit was found.
bool seekLawsuitKey(Session& s, ITable& processo, LawsuitOrder order, const QString& key);
