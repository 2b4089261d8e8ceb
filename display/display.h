// Table display: pictures, chip stacks, dice and puck, status line, whole-table repaints, results window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/platform.h"

// A table nobody sees (model/table.h, Table::Seen): the drawing operations below return before they
// start.

// pictures (table_picture.cpp)
void LoadBitmaps();
void PrepareTablePicture();
void FreeBitmaps();
void PutMasked(int x, int y, Picture mask, Picture picture);
void RestoreRect(int x, int y, int width, int height);
// The screen under a dialog or message box: kept before it opens, put back when it closes.
void SaveScreen();
void PutBackSavedScreen();

// the modal protocol of every dialog (modal.cpp): OpenModal, the controls, ShowModal, its own loop
// until ModalEnds, what it says read, CloseModal. While it is open the main window takes no input.
void OpenModal(int dialog, int x, int y, int width, int height, const std::string& title);  // keeps the screen
void ShowModal(int dialog);  // the main window disabled, the dialog shown, dialogShowing set
// Whether the latest event ends the dialog: one of these buttons of it pressed, or Enter in it.
bool ModalEnds(int dialog, std::initializer_list<int> buttons);
bool ModalCancelled(int dialog);  // whether the latest event is Escape in the dialog
void WaitForModalEnd(int dialog, std::initializer_list<int> buttons);  // polls until ModalEnds or Escape
// PutBack: the kept screen drawn back, so the repaint the closing causes draws nothing (skipRepaint).
// Keep: the caller has drawn the table anew.
enum class ModalScreen { PutBack, Keep };
void CloseModal(int dialog, ModalScreen screen = ModalScreen::PutBack);  // main window enabled, dialog closed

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
// At its end the table's "repainted" listeners draw again what a layer above keeps drawn on the table
// (the session's line under the status line).
void RedrawAfterSevenOut();

// the standard 16-colour palette (palette.cpp)
Colour NearestPaletteColour(int red, int green, int blue);

// results window (results.cpp)
void ShowResults();
