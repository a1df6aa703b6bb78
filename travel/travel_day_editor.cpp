#include "travel/travel_day_editor.h"

#include "shell/console.h"

namespace travel {

using namespace console;

void missingYearFileNotice() {
    selectWindow(workWindow);
    selectColours(displayColours);
    clearWindow();
    moveCursor(12, 5);
    writeText(cp437("Es besteht im aktuellen Verzeichnis keine Fahrtendatei "));
    moveCursor(12, 7);
    writeText(cp437("Soll eine Datei eröffnet werden ? J / N : "));
    selectColours(plainColours);
}

// Not built yet: the menu key shows nothing of its own.
void runTravelDayEditor() {}

}  // namespace travel
