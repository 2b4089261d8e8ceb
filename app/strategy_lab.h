// Game > Strategy Lab...: up to four strategies in sessions of a bankroll on the same dice, on every core,
// their figures in a table beside the charts of them.
#pragma once

class QtPlatform;
class QWidget;

// Game > "Strategy &Lab..." (before StartUp builds the menu bar).
void WireStrategyLab(QtPlatform& platform);
// The lab's window when it is open (for a test or a picture), else null.
QWidget* StrategyLabWindow();
