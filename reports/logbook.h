// The logbook: one line per travel day, on the screen 13 days to a page and
// on the printer 55 days to a page, each page under its own header.
#pragma once
#include "ground/cp437.h"
#include "ground/text_buffer.h"

namespace reports {

// The eight-character label of a trip kind; the empty text for a kind
// that is none of G, R, Z and S (its day line is eight characters short).
Text tripKindLabel(unsigned char tripKind);

// One day line: 77 characters for a destination of up to 36 characters,
// up to 81 for one of 40. The capacity also holds what a foreign year file
// can put into the numbers (a six-digit negative kilometre value, an hours
// value of 39 digits).
using LogbookLine = TextBuffer<160>;
// The line of day dayIndex (1 to dayCount) of the travel-day table.
LogbookLine logbookDayLine(int dayIndex);

// Each adds 1 to its own version's page number and draws or prints the
// page header with it.
void showLogbookPageHeader();
void printLogbookPageHeader();

void showLogbook();
void printLogbook();

}  // namespace reports
