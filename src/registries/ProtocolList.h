#pragma once
// The protocol list: a temporary cursor `PROTOCOLO`, made empty for each protocol issued, with
// one line per chosen lawsuit in the order the lines were added: the lawsuit's number, court,
// parties, the names of its lawyer and expert, one pair of in and out dates and a note.

#include "table/FieldDef.h"

#include <QDate>
#include <QString>

#include <utility>

class ITable;
class Session;

// The cursor's fields: protocolo N(5), nr C(10), junta C(20), reclam C(40), reclada C(40),
// advogado C(40), calculis C(40), entrada D, saida D, obs1 C(30).
FieldList protocolCursorFields();

// Makes the cursor `PROTOCOLO` empty (a cursor left from before is dropped first).
ITable& createProtocolCursor(Session& s);
// Discards the cursor and its lines.
void dropProtocolCursor(Session& s);

// The dates of a lawsuit's line: the third pair when `entrada3` is filled, else the second pair
// when `entrada2` is filled, else the first pair, filled or not.
std::pair<QDate, QDate> protocolDates(const ITable& lawsuit);

// Appends the line of the lawsuit on which `lawsuit` stands; the texts are cut to the line's
// widths, a lawyer or expert id that names no live row gives an empty name, and the note is the
// lawsuit's payment note `obispg`. Returns the line's record number.
int appendProtocolLine(Session& s, ITable& protocolo, const ITable& lawsuit);
