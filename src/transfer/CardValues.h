#pragma once
// The values of a card record of another file (a transfer file, an older card file) for the
// fields of the card table, read by name: fields of the same name carry over, the others are
// left out; `protocolo` becomes `number`.

#include "table/ITable.h"

#include <QtGlobal>

FieldValues cardValuesFrom(const ITable& cartao, const ITable& src, qint64 number);
