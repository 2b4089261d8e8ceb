// The table's zoom: at start the screen's scale (or the one kept in the settings file), and Game > Zoom.
#pragma once

class QtPlatform;

// Sets the zoom the table opens at (before StartUp) and adds Game > Zoom once the menu bar is built.
void WireZoom(QtPlatform& platform);
// Stops listening to the table (for a test that ends without the process).
void UnwireZoom();
// The zoom nearest to a device pixel ratio: 100, 150, 200 or 300.
int NearestZoom(double devicePixelRatio);
// Whether the table's window at that zoom fits the available area of the table's screen.
bool ZoomFits(QtPlatform& platform, int percent);
// Shows the table at that zoom now (the table waiting for the player) and keeps it in the settings file;
// false when it does not fit the screen or the table is busy.
bool ChooseZoom(QtPlatform& platform, int percent);
