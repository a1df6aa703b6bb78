// The parameter screen of menu key P, the only place where parameters change.
#pragma once

namespace parameters {

// Shows the set, lets the user retype one value per key press and saves the
// whole set when the user leaves with E.
void editParameters();

// The labels of the screen, in the workWindow.
void drawParameterScreen();
// The key list, in the commandWindow.
void showParameterMenu();

}  // namespace parameters
