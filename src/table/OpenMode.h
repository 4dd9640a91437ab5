#pragma once
// How a table file is opened: shared with other workstations, exclusively (refused while
// anyone else has it open), or for reading only.

enum class OpenMode { Shared, Exclusive, ReadOnly };
