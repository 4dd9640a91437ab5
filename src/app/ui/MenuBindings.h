#pragma once
// Which menu entries run what. An entry becomes available when its window or routine is bound
// here; the others stay greyed in their place.

class DeskTools;
class MainMenu;
class MainWindow;
class Session;

void bindMenuWindows(MainMenu& menu, Session& s, MainWindow& w, DeskTools& tools);
