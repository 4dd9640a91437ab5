#pragma once
// Whether opening (or making) a table looks for its index file, the ".CDX" of the same base
// name beside it. A table that never has one (a card's day file) says None: no look-up is
// made, and the table opens without tags, in file order, even when a file of that name stands
// beside it (the file is then neither read nor changed).

enum class IndexFile { LookFor, None };
