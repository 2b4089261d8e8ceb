// Table display: pictures, chip stacks, dice and puck, status line, whole-table repaints, results window.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// pictures (table_picture.cpp)
void LoadBitmaps();
void PrepareTablePicture();
void FreeBitmaps();
void PutMasked(int x, int y, Picture mask, Picture picture);
void RestoreRect(int x, int y, int width, int height);
// The screen under a dialog or message box: kept before it opens, put back when it closes.
void SaveScreen();
void PutBackSavedScreen();

// chip stacks (chip_stacks.cpp)
void DrawChipStack(int32_t amount, int x, int y);
void EraseArea(int32_t number);
void RestoreAreaRect();
void RedrawArea(int32_t number);
void RedrawAllBets();
// Forgets the stacks that a restore of this rectangle of the table has wiped whole.
void ForgetStacksUnder(int x, int y, int width, int height);

// dice and puck (dice_puck.cpp)
void DrawDice(int face1, int face2);
void DrawPuck(int pointValue);
void ErasePuckRow();

// status line (status_line.cpp)
void DrawStatusLine();

// whole-table repaints (repaints.cpp)
void RepaintTable();
void RedrawAfterSevenOut();

// the standard 16-colour palette (palette.cpp)
Colour NearestPaletteColour(int red, int green, int blue);

// results window (results.cpp)
void ShowResults();
