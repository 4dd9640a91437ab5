#pragma once
// A data folder with the card, city and holiday tables for the day-file, holiday and grid-key
// tests: the shared data-folder fixture dated 24/04/2009 over the bare tables (no index
// files), cards appended with the settings a test needs, and day files written row by row.

#include "DataFolder.h"

#include "FakeUi.h"

#include "app/Session.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "lib/Holidays.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace dayfixture {

using Card = testsupport::CardSpec;
using testsupport::cardFor;
using testsupport::daysFrom;

class Folder : public testsupport::DataFolder {
public:
    Folder() : DataFolder({QDate(2009, 4, 24), testsupport::FolderTables::Bare}) { QVERIFY(dir.isValid()); }
};

} // namespace dayfixture
