// The two bulk resets: a new game, and taking down every bet.
#pragma once

void NewGame();
void TakeDownAllBets();
