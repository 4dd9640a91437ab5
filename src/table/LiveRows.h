#pragma once
// How many rows of a table are not marked deleted, counted in file order through a cursor of
// its own, so that the table's position, order and filter stay as they are.

class ITable;

int liveRows(const ITable& t);
