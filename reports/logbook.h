// The logbook: one line per travel day, on the screen and on the printer.
#pragma once

namespace reports {

void showLogbook();
void printLogbook();

}  // namespace reports
