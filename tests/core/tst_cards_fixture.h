#pragma once
// A data folder with every permanent table, for the card window and day grid tests: the shared
// data-folder fixture dated 24/04/2009, with cards appended from the new-card values and day
// files built as the card window builds them.

#include "DataFolder.h"

#include "FakeUi.h"

#include "app/Session.h"
#include "app/StartUp.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "data/OpenTables.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace cardfixture {

using testsupport::rowNum;
using testsupport::rowText;

class Folder : public testsupport::DataFolder {
public:
    Folder() : DataFolder({QDate(2009, 4, 24), testsupport::FolderTables::Every})
    {
        QVERIFY(dir.isValid());
        QVERIFY(ok);
    }

    // A card of 01/12/2008 .. 31/03/2009 with its day file: four months across the turn of
    // the year, with the fixed holidays 25/12 and 01/01 marked.
    int addWinterCardWithDays(int protocolo, const NamedValues& extra = {})
    {
        return addCardWithDays(protocolo, withOverrides({{QStringLiteral("dtinicio"), QDate(2008, 12, 1)},
                                                         {QStringLiteral("dtfinal"), QDate(2009, 3, 31)}},
                                                        extra));
    }
};

} // namespace cardfixture
